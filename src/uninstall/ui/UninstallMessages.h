#pragma once
#include <QString>

class QWidget;

// The uninstaller's message boxes and its one question, replaceable so that tests never block.
class UninstallMessages {
public:
    virtual ~UninstallMessages() = default;
    // Beep, then a modal error box with one OK button.
    virtual void showErrorMsg(QWidget *parent, int ident, const QString &text) = 0;
    // 0 delete, 1 delete this and every later one, 2 keep.
    virtual int confirmSharedDelete(QWidget *parent, const QString &path) = 0;
    virtual void showWarning(QWidget *parent, const QString &text) = 0;
};

// The real boxes.
class WidgetMessages : public UninstallMessages {
public:
    void showErrorMsg(QWidget *parent, int ident, const QString &text) override;
    int confirmSharedDelete(QWidget *parent, const QString &path) override;
    void showWarning(QWidget *parent, const QString &text) override;
};
