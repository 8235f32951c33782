#include "app/TFormSplash.h"
#include "core/FileVersion.h"
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

TFormSplash *FormSplash = nullptr;

TFormSplash::TFormSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(305, 186);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *title = new QLabel(QStringLiteral("PLUVEX"), this);
    title->setObjectName(QStringLiteral("Image1"));
    QFont tf = title->font();
    tf.setPixelSize(40);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #1f5f9f;"));
    title->setGeometry(20, 20, 200, 50);
    auto *sub = new QLabel(QStringLiteral("Calcolatrice"), this);
    sub->setObjectName(QStringLiteral("Image2"));
    sub->setGeometry(22, 70, 200, 20);
    auto *reg = new QLabel(QStringLiteral("®"), this);
    reg->setGeometry(205, 22, 20, 20);
    laTypVersion = new QLabel(QStringLiteral("Versione"), this);
    laTypVersion->setObjectName(QStringLiteral("laTypVersion"));
    laTypVersion->setGeometry(22, 110, 60, 18);
    laVersione = new QLabel(GetFileVersionString(), this);
    laVersione->setObjectName(QStringLiteral("laVersione"));
    laVersione->setGeometry(85, 110, 120, 18);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(20, 150, 265, 14);

    if (auto *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TFormSplash::~TFormSplash()
{
    FormSplash = nullptr;
    QApplication::restoreOverrideCursor();
}

void TFormSplash::SetProgressMax(int max)
{
    ProgressBar1->setRange(0, max);
    ProgressBar1->setValue(0);
}

void TFormSplash::showEvent(QShowEvent *e)
{
    raise();
    QWidget::showEvent(e);
}

void TFormSplash::closeEvent(QCloseEvent *e)
{
    e->accept(); // the window frees itself
}

void TFormSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(0x1f, 0x5f, 0x9f));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShowSplash()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FormSplash = new TFormSplash;
    FormSplash->show();
    // The window system maps the window some moments after show(); a paint before that
    // is lost and the splash would stay black until the main window is made.
    QElapsedTimer waited;
    waited.start();
    while (FormSplash->windowHandle() && !FormSplash->windowHandle()->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 50);
    FormSplash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashStep()
{
    if (!FormSplash)
        return;
    FormSplash->ProgressBar1->setValue(FormSplash->ProgressBar1->value() + 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
