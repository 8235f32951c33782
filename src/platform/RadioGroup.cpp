/*
 * Builds one radio button per item and lets a QButtonGroup hold the choice, so no separate index
 * is stored. Clicks and setItemIndex() both report through itemIndexChanged().
 */
#include "platform/RadioGroup.h"
#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent, bool horizontal)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    QBoxLayout *l = horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(QStringLiteral("item%1").arg(i));
        // The id is the item's position, which makes checkedId() the item index, or -1 with none
        // checked.
        m_group->addButton(b, i);
        l->addWidget(b);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemIndexChanged);
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (index == itemIndex())
        return;
    if (index < 0 || index >= count()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // clearing.
        m_group->setExclusive(false);
        for (auto *b : m_group->buttons())
            b->setChecked(false);
        m_group->setExclusive(true);
    } else {
        m_group->button(index)->setChecked(true);
    }
    // Needed because idClicked reports only clicks. An index of 7 among 3 items is reported as -1.
    emit itemIndexChanged(itemIndex());
}

int RadioGroup::count() const { return int(m_group->buttons().size()); }

QString RadioGroup::itemText(int index) const
{
    auto *b = m_group->button(index);
    return b ? b->text() : QString();
}
