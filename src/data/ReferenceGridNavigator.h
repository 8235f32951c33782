#pragma once
#include <QWidget>

class QToolButton;
class ReferenceGridView;

// The navigator under a grid: the buttons the window asks for, acting on the grid's rows.
// Post and Cancel are enabled while a row has a change pending or the open editor has
// new text.
class ReferenceGridNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First = 0x1, Prior = 0x2, Next = 0x4, Last = 0x8, Delete = 0x10, Post = 0x20, Cancel = 0x40 };
    Q_DECLARE_FLAGS(Buttons, Button)

    ReferenceGridNavigator(ReferenceGridView *view, Buttons buttons, QWidget *parent = nullptr);

    QToolButton *button(Button b) const;
    void updateButtons();

private:
    QToolButton *add(Button b, const QString &text, const QString &hint);

    ReferenceGridView *m_view;
    QList<QPair<Button, QToolButton *>> m_buttons;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(ReferenceGridNavigator::Buttons)
