#include "core/StandardIcons.h"
#include <QHash>
#include <QPair>

namespace {
using Key = QPair<const QStyle *, int>;
QHash<Key, QIcon> &cache()
{
    static QHash<Key, QIcon> c;
    return c;
}
} // namespace

QIcon CachedStandardIcon(const QStyle *style, QStyle::StandardPixmap icon)
{
    const Key key(style, int(icon));
    auto it = cache().constFind(key);
    if (it != cache().constEnd())
        return *it;
    bool known = false;
    for (auto k = cache().keyBegin(); k != cache().keyEnd() && !known; ++k)
        known = k->first == style;
    if (!known) {
        // A style made later at the same address must not find this one's icons.
        QObject::connect(style, &QObject::destroyed, [style] {
            cache().removeIf([style](const QHash<Key, QIcon>::iterator &i) { return i.key().first == style; });
        });
    }
    return *cache().insert(key, style->standardIcon(icon));
}
