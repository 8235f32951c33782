#include "platform/RowCount.h"
#include "platform/MemTable.h"
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace {
const char *const kOwnMaximum = "rowCountOwnMaximum";
const char *const kFollower = "rowCountFollower";
} // namespace

void FollowRowCount(QSpinBox *count, MemTable *table)
{
    if (!count || !table)
        return;
    if (!count->property(kOwnMaximum).isValid())
        count->setProperty(kOwnMaximum, count->maximum());
    // one table at a time: binding the count again forgets the table it followed
    delete count->findChild<QObject *>(QLatin1String(kFollower), Qt::FindDirectChildrenOnly);
    auto *follower = new QObject(count);
    follower->setObjectName(QLatin1String(kFollower));
    QPointer<QSpinBox> guard(count);
    auto follow = [guard, table] {
        if (!guard)
            return;
        const int rows = table->isActive() ? table->recordCount() : 0;
        const QSignalBlocker quiet(guard.data());
        guard->setMaximum(std::max(guard->property(kOwnMaximum).toInt(), rows));
        if (guard->value() != rows)
            guard->setValue(rows);
    };
    QObject::connect(table, &MemTable::rowsInserted, follower, follow);
    QObject::connect(table, &MemTable::rowsRemoved, follower, follow);
    QObject::connect(table, &MemTable::resetDone, follower, follow);
    follow();
}
