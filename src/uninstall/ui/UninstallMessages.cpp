#include "ui/UninstallMessages.h"
#include "ui/TFormDelAll.h"
#include <QApplication>
#include <QMessageBox>

void WidgetMessages::showErrorMsg(QWidget *parent, int, const QString &text)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int WidgetMessages::confirmSharedDelete(QWidget *parent, const QString &path)
{
    return ConfirmSharedDelete(parent, path);
}

void WidgetMessages::showWarning(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
