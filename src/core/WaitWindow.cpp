#include "core/WaitWindow.h"
#include "core/Messages.h"
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

class WaitWindow : public QWidget {
public:
    explicit WaitWindow(QWidget *owner, const QString &caption)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setObjectName(QStringLiteral("WaitPopup"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(350, 40);
        setWindowOpacity(210.0 / 255.0);
        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("WaitLabel"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        QFont f = label->font();
        f.setBold(true);
        f.setPixelSize(11);
        label->setFont(f);
        label->setGeometry(0, 0, 350, 40);
        const QRect area =
            owner ? QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size())
                  : (QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect(0, 0, 800, 600));
        move(area.center() - QPoint(175, 20));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(196, 227, 245));
        p.setPen(QColor(0, 128, 192));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QPointer<QWidget> g_popup;
bool g_cursor = false;

} // namespace

QWidget *WaitPopup() { return g_popup.data(); }

void ShowWaitWindow(const QString &text)
{
    const QString caption = text + QStringLiteral(" in corso ...");
    if (!g_popup) {
        g_popup = new WaitWindow(messageOwnerWindow(), caption);
        g_popup->show();
        g_popup->repaint();
    }
    if (!g_cursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g_cursor = true;
    }
}

void HideWaitWindow()
{
    if (g_popup) {
        g_popup->hide();
        delete g_popup.data();
        g_popup = nullptr;
    }
    if (g_cursor) {
        QApplication::restoreOverrideCursor();
        g_cursor = false;
    }
}
