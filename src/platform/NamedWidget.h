#pragma once
#include <QString>
#include <utility>

// A new widget (or action) whose objectName is its component name.
template <class W, class... Args>
W *NewNamed(const char *name, Args &&...args)
{
    auto *w = new W(std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
