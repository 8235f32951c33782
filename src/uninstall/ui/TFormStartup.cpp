#include "ui/TFormStartup.h"
#include "engine/StringTable.h"
#include "engine/UninstallRun.h"
#include "ui/UninstallMessages.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// A long path wraps at its separators instead of widening the window.
QString Breakable(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
    return out;
}
} // namespace

TFormStartup::TFormStartup(UninstallServices services, QWidget *parent)
    : QDialog(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("FormStartup"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Image4 = new QLabel(this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setFixedSize(48, 48);
    Image4->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(48, 48));

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Label1 = new QLabel(TabSheet1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *l1 = new QVBoxLayout(TabSheet1);
    l1->setContentsMargins(0, 0, 0, 0);
    l1->addWidget(Label1);
    l1->addStretch();

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    Label2 = new QLabel(TabSheet2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label3 = new QLabel(TabSheet2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);
    Label3->setMinimumHeight(Label3->fontMetrics().height() * 2);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pBar1 = new QProgressBar(TabSheet2);
    pBar1->setObjectName(QStringLiteral("pBar1"));
    pBar1->setRange(0, 3);
    pBar1->setValue(0);
    pBar2 = new QProgressBar(TabSheet2);
    pBar2->setObjectName(QStringLiteral("pBar2"));
    pBar2->setRange(0, 0);
    pBar2->setValue(0);
    auto *l2 = new QVBoxLayout(TabSheet2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->addWidget(Label2);
    l2->addWidget(Label3);
    l2->addWidget(pBar2);
    l2->addWidget(pBar1);
    l2->addStretch();
    PageControl1->addWidget(TabSheet1);
    PageControl1->addWidget(TabSheet2);
    PageControl1->setCurrentWidget(TabSheet1);

    Button1 = new QPushButton(QStringLiteral("&Disinstalla"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("&Esci"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button2->setDefault(true); // Enter presses it, as does Esc
    connect(Button1, &QPushButton::clicked, this, &TFormStartup::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormStartup::Button2Click);

    auto *top = new QHBoxLayout;
    top->addWidget(Image4, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(PageControl1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttons);
    setTabOrder(Button1, Button2);
}

TFormStartup::~TFormStartup() = default;

bool TFormStartup::FormCreate(const QStringList &args, const QString &programDir)
{
    ProgramsFolder = m_services.readProgramsFolder ? m_services.readProgramsFolder() : QString();
    AllowRestartDelete = true;
    const StartupOptions opts = ParseUninstallCommandLine(args, programDir);
    LogFileName = opts.logFileName;
    AllowRestartDelete = opts.allowRestartDelete;
    if (!m_session.open(opts)) {
        showErrorMsg(m_session.messageIdent(), m_session.message());
        return false;
    }
    AppName = m_session.appName;
    AppVer = m_session.appVer;
    setWindowTitle(m_session.caption());
    QGuiApplication::setApplicationDisplayName(m_session.caption());
    // The removal goes on without the registry's entries: the user learns why before choosing.
    if (!m_services.registryRefusal.isEmpty() && m_services.messages)
        m_services.messages->showWarning(nullptr, m_services.registryRefusal);
    Label1->setText(Breakable(m_session.confirmationText()));

    // 342 by 198, taller only when the folder's name needs more lines.
    setFixedWidth(342);
    layout()->activate();
    setFixedHeight(std::max(198, heightForWidth(342) > 0 ? heightForWidth(342) : sizeHint().height()));
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Button2->setFocus();
    return true;
}

void TFormStartup::Button1Click()
{
    if (m_running)
        return;
    m_running = true;
    PageControl1->setCurrentWidget(TabSheet2);
    Button1->hide();
    Button2->setEnabled(false);

    UninstallContext ctx;
    ctx.log = &m_session.log;
    ctx.logFileName = LogFileName;
    ctx.installFolder = m_session.installFolder;
    ctx.allowRestartDelete = AllowRestartDelete;
    ctx.programsFolder = ProgramsFolder;
    ctx.shortcutExtension = m_services.shortcutExtension;
    ctx.registry = m_services.registry;
    ctx.counts = m_services.counts;
    ctx.files = m_services.files;
    ctx.restart = m_services.restart;
    ctx.runner = m_services.runner;
    UninstallRun run(ctx, *this);
    run.run();

    m_running = false;
    close();
}

void TFormStartup::Button2Click() { close(); }

void TFormStartup::reject()
{
    // Esc and every other way of closing do nothing while the removal runs.
    if (!m_running)
        QDialog::reject();
}

void TFormStartup::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}

void TFormStartup::FormClose() { m_session.log = UninstallLog(); }

void TFormStartup::setPhase(const QString &title)
{
    Label2->setText(title);
    Label3->clear();
}

void TFormStartup::setItem(const QString &text) { Label3->setText(Breakable(QDir::toNativeSeparators(text))); }

void TFormStartup::startPhase(int count)
{
    pBar2->setRange(0, std::max(count, 0));
    pBar2->setValue(0);
}

void TFormStartup::stepPhase() { pBar2->setValue(std::min(pBar2->value() + 1, pBar2->maximum())); }

void TFormStartup::stepOverall() { pBar1->setValue(std::min(pBar1->value() + 1, pBar1->maximum())); }

void TFormStartup::processEvents() { QCoreApplication::processEvents(); }

void TFormStartup::showErrorMsg(int ident, const QString &text)
{
    if (m_services.messages)
        m_services.messages->showErrorMsg(isVisible() ? this : nullptr, ident, text);
}

int TFormStartup::confirmSharedDelete(const QString &path)
{
    return m_services.messages ? m_services.messages->confirmSharedDelete(this, QDir::toNativeSeparators(path)) : 2;
}

void TFormStartup::showSkipped(const QString &text)
{
    if (m_services.messages)
        m_services.messages->showWarning(this, text);
}
