#include "core/DesktopServices.h"
#include "core/Messages.h"
#include "core/Services.h"
#include "core/WaitPopup.h"
#include "core/WaitWindow.h"
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

QString plain(const QString &text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
    case mkAttenzione:
        return QMessageBox::Warning;
    case mkErrore:
        return QMessageBox::Critical;
    case mkInformazione:
        return QMessageBox::Information;
    case mkConferma:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class WidgetMessageService : public MessageService {
  public:
    int show(QWidget *owner, const MessageRequest &r) override {
        QMessageBox box(owner);
        box.setTextFormat(Qt::PlainText); // message texts never carry markup
        box.setIcon(r.plain ? QMessageBox::NoIcon : iconFor(r.kind));
        box.setWindowTitle(r.title.isEmpty() ? QGuiApplication::applicationDisplayName() : r.title);
        if (r.taskDialog) {
            box.setText(r.instruction);
            box.setInformativeText(plain(r.text));
        } else {
            box.setText(plain(r.text));
        }
        QList<QAbstractButton *> buttons;
        for (const QString &caption : r.buttons)
            buttons << box.addButton(caption, QMessageBox::ActionRole);
        if (!buttons.isEmpty())
            box.setEscapeButton(buttons.last());
        box.exec();
        return int(buttons.indexOf(box.clickedButton()));
    }

    bool isShown(QWidget *owner) override { return owner && !owner->isHidden(); }

    void notice(QWidget *owner, const QString &text) override {
        auto *label = new QLabel(plain(text), owner, Qt::ToolTip);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral(
            "QLabel { background: #fff8c4; border: 1px solid #b0a050; padding: 10px; font-weight: bold; }"));
        label->adjustSize();
        if (owner) {
            const QPoint c = owner->mapToGlobal(owner->rect().center());
            label->move(c - QPoint(label->width() / 2, label->height() / 2));
        }
        label->show();
        QTimer::singleShot(2500, label, &QObject::deleteLater);
    }
};

class FileDialogService : public DialogService {
  public:
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter) override {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                            const QString &defaultSuffix) override {
        QFileDialog d(parent, caption, dir, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (!defaultSuffix.isEmpty())
            d.setDefaultSuffix(defaultSuffix);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return {};
        return d.selectedFiles().constFirst();
    }
    bool getText(QWidget *parent, const QString &caption, const QString &label, QString &value) override {
        bool ok = false;
        const QString v = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, value, &ok);
        if (ok)
            value = v;
        return ok;
    }
};

class DesktopLauncher : public Launcher {
  public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    bool openFile(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

} // namespace

void InstallDesktopServices() {
    setMessageService(std::make_unique<WidgetMessageService>());
    setDialogService(std::make_unique<FileDialogService>());
    setLauncher(std::make_unique<DesktopLauncher>());
    setBeepSound(&QApplication::beep);
    setWaitIndicator(&ShowWaitWindow, &HideWaitWindow);
}
