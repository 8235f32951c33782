#include "core/DesktopServices.h"
#include "core/Messages.h"
#include "core/Services.h"
#include "core/WaitPopup.h"
#include "core/WaitWindow.h"
#include <QApplication>
#include <QCommandLinkButton>
#include <QDesktopServices>
#include <QDialog>
#include <QStyle>
#include <QVBoxLayout>
#include <QHBoxLayout>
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
        if (r.commandLinks)
            return showCommandLinks(owner, r);
        QMessageBox box(owner);
        box.setTextFormat(Qt::PlainText); // message texts never carry markup
        box.setIcon(r.plain ? QMessageBox::NoIcon : iconFor(r.kind));
        box.setWindowTitle(r.title.isEmpty() ? QGuiApplication::applicationDisplayName() : r.title);
        if (r.taskDialog && !r.instruction.isEmpty()) {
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

    // A task dialog with command links: closing it without a link answers -1.
    static int showCommandLinks(QWidget *owner, const MessageRequest &r)
    {
        QDialog d(owner);
        d.setWindowTitle(r.title);
        auto *v = new QVBoxLayout(&d);
        auto *head = new QHBoxLayout;
        auto *icon = new QLabel(&d);
        const int size = d.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &d);
        const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                  QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
        icon->setPixmap(d.style()->standardIcon(pixmaps[r.kind <= mkConferma ? r.kind : 0], nullptr, &d).pixmap(size, size));
        auto *instruction = new QLabel(r.instruction, &d);
        instruction->setTextFormat(Qt::PlainText);
        QFont f = instruction->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        instruction->setFont(f);
        head->addWidget(icon);
        head->addWidget(instruction, 1);
        v->addLayout(head);
        auto *text = new QLabel(plain(r.text), &d);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        v->addWidget(text);
        int answer = -1;
        for (int i = 0; i < r.buttons.size(); ++i) {
            auto *b = new QCommandLinkButton(r.buttons.at(i), &d);
            QObject::connect(b, &QCommandLinkButton::clicked, &d, [&d, &answer, i] {
                answer = i;
                d.accept();
            });
            v->addWidget(b);
            if (i == 0)
                b->setFocus();
        }
        d.exec();
        return answer;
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
