#pragma once
#include "core/Messages.h"
#include <QDialog>

class QLabel;

// The width a window needs so that its title reads whole in the title bar (its icon and
// buttons included).
int TitleBarWidth(const QString &title);

// The program's message window: icon, the kind word in bold (task dialogs), the text as
// plain text and the buttons in the order asked. It is wide enough for its title, and a
// one-sentence text takes one or two lines.
class MessageDialog : public QDialog {
public:
    MessageDialog(QWidget *owner, const MessageRequest &request);
    // The index of the button that closed it; closing otherwise answers the last button
    // (the escape button), or -1 when there is none.
    int answer() const { return m_answer; }
    QLabel *textLabel() const { return m_text; }
    QList<QWidget *> buttons() const { return m_buttons; }
    void reject() override;

private:
    QLabel *m_text = nullptr;
    QList<QWidget *> m_buttons;
    int m_answer = -1;
};
