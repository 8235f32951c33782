#include "forms/FormWidgets.h"
#include "platform/UpperCaseEdit.h"
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace formwidgets {

QLineEdit *textEdit(QWidget *parent, const char *name, int maxLength, bool upper)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (upper)
        MakeUpperCase(e);
    return e;
}

QVBoxLayout *pageLayout(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(16, 12, 16, 12);
    return l;
}

QWidget *captioned(const QString &caption, QWidget *editor)
{
    // made in the editor's own window, so that moving the editor into it keeps the editor's
    // place in the Tab order
    auto *box = new QWidget(editor->parentWidget());
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *label = new QLabel(caption, box);
    label->setBuddy(editor);
    l->addWidget(label);
    l->addWidget(editor);
    return box;
}

} // namespace formwidgets
