#include "core/Messages.h"
#include <QApplication>
#include <QCommandLinkButton>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

QString plain(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case mkAttenzione: return QMessageBox::Warning;
    case mkErrore: return QMessageBox::Critical;
    case mkInformazione: return QMessageBox::Information;
    case mkConferma: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class WidgetMessageService : public MessageService {
public:
    int show(QWidget *owner, const MessageRequest &r) override
    {
        QMessageBox box(owner);
        box.setTextFormat(Qt::PlainText); // message texts never carry markup
        box.setIcon(r.plain ? QMessageBox::NoIcon : iconFor(r.kind));
        box.setWindowTitle(r.title);
        if (r.taskDialog && !r.instruction.isEmpty()) {
            box.setText(r.instruction);
            box.setInformativeText(plain(r.text));
        } else {
            box.setText(plain(r.text));
        }
        QList<QAbstractButton *> buttons;
        for (const QString &caption : r.buttons) {
            if (r.commandLinks) {
                auto *link = new QCommandLinkButton(caption, &box);
                box.addButton(link, QMessageBox::ActionRole);
                buttons << link;
            } else {
                buttons << box.addButton(caption, QMessageBox::ActionRole);
            }
        }
        if (!buttons.isEmpty() && !r.commandLinks)
            box.setEscapeButton(buttons.last());
        box.exec();
        return int(buttons.indexOf(box.clickedButton()));
    }

    void notice(QWidget *owner, const QString &text) override
    {
        auto *label = new QLabel(plain(text), owner, Qt::ToolTip);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("QLabel { background: #fff8c4; border: 1px solid #b0a050; padding: 10px; font-weight: bold; }"));
        label->adjustSize();
        if (owner) {
            const QPoint c = owner->mapToGlobal(owner->rect().center());
            label->move(c - QPoint(label->width() / 2, label->height() / 2));
        }
        label->show();
        QTimer::singleShot(2500, label, &QObject::deleteLater);
    }
};

std::unique_ptr<MessageService> &serviceSlot()
{
    static std::unique_ptr<MessageService> s = std::make_unique<WidgetMessageService>();
    return s;
}

QPointer<QWidget> &ownerSlot()
{
    static QPointer<QWidget> w;
    return w;
}

} // namespace

MessageService &messageService() { return *serviceSlot(); }

void setMessageService(std::unique_ptr<MessageService> service)
{
    serviceSlot() = service ? std::move(service) : std::make_unique<WidgetMessageService>();
}

void setMessageOwnerWindow(QWidget *mainWindow) { ownerSlot() = mainWindow; }
QWidget *messageOwnerWindow() { return ownerSlot().data(); }

QString MessageKindWord(MessageKind kind)
{
    switch (kind) {
    case mkAttenzione: return QStringLiteral("Attenzione");
    case mkErrore: return QStringLiteral("Errore");
    case mkInformazione: return QStringLiteral("Informazione");
    case mkConferma: return QStringLiteral("Conferma");
    }
    return {};
}

int ShowTaskMessage(const QString &text, unsigned char kindByte, MessageButtons buttons)
{
    const MessageKind kind = kindByte <= 3 ? MessageKind(kindByte) : mkAttenzione;
    QWidget *owner = messageOwnerWindow();
    MessageRequest r;
    r.text = text;
    r.kind = kind;
    if (owner && !owner->isHidden()) {
        r.taskDialog = true;
        r.title = QStringLiteral("Calcolatrice ORVEL");
        r.instruction = MessageKindWord(kind);
        QList<int> results;
        if (buttons.testFlag(mbYes) && buttons.testFlag(mbCancel)) {
            r.buttons = {QStringLiteral("&Si"), QStringLiteral("&No"), QStringLiteral("&Annulla")};
            results = {mrYes, mrNo, mrCancel};
        } else if (buttons.testFlag(mbYes)) {
            r.buttons = {QStringLiteral("&Si"), QStringLiteral("&No")};
            results = {mrYes, mrNo};
        } else if (buttons.testFlag(mbOK) && buttons.testFlag(mbCancel)) {
            r.buttons = {QStringLiteral("&Ok"), QStringLiteral("&Annulla")};
            results = {mrOk, mrCancel};
        } else {
            r.buttons = {QStringLiteral("OK")};
            messageService().show(owner, r);
            return mrOk;
        }
        const int i = messageService().show(owner, r);
        // Closing the dialog without a button answers Cancel, as the dialog's close does.
        return i >= 0 && i < results.size() ? results.at(i) : mrCancel;
    }
    r.taskDialog = false;
    r.title = MessageKindWord(kind);
    QList<int> results;
    if (buttons.testFlag(mbYes) && buttons.testFlag(mbCancel)) {
        r.buttons = {QStringLiteral("Sì"), QStringLiteral("No"), QStringLiteral("Annulla")};
        results = {mrYes, mrNo, mrCancel};
    } else if (buttons.testFlag(mbYes)) {
        r.buttons = {QStringLiteral("Sì"), QStringLiteral("No")};
        results = {mrYes, mrNo};
    } else if (buttons.testFlag(mbOK) && buttons.testFlag(mbCancel)) {
        r.buttons = {QStringLiteral("OK"), QStringLiteral("Annulla")};
        results = {mrOk, mrCancel};
    } else if (buttons.testFlag(mbAbort)) {
        r.buttons = {QStringLiteral("Interrompi"), QStringLiteral("Riprova"), QStringLiteral("Ignora")};
        results = {mrAbort, mrRetry, mrIgnore};
    } else {
        r.buttons = {QStringLiteral("OK")};
        results = {mrOk};
    }
    const int i = messageService().show(nullptr, r);
    return i >= 0 && i < results.size() ? results.at(i) : 0;
}

void ShowErrorMessage(const QString &text) { ShowTaskMessage(text, mkErrore, mbOK); }
void ShowInfoMessage(const QString &text) { ShowTaskMessage(text, mkInformazione, mbOK); }

void ShowPlainMessage(const QString &text)
{
    MessageRequest r;
    r.plain = true;
    r.title = QApplication::applicationDisplayName();
    r.text = text;
    r.kind = mkInformazione;
    r.buttons = {QStringLiteral("OK")};
    messageService().show(messageOwnerWindow(), r);
}

void ShowNotice(const QString &text) { messageService().notice(messageOwnerWindow(), text); }
