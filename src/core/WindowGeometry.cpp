#include "core/WindowGeometry.h"
#include <QWidget>

namespace {
bool notNormal(const QWidget *w)
{
    return (w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) &&
           w->normalGeometry().isValid();
}
} // namespace

int StoredWindowHeight(const QWidget *w) { return notNormal(w) ? w->normalGeometry().height() : w->height(); }

int StoredWindowWidth(const QWidget *w) { return notNormal(w) ? w->normalGeometry().width() : w->width(); }

int StoredWindowState(const QWidget *w)
{
    return (w->windowState() & Qt::WindowMaximized) && !(w->windowState() & Qt::WindowMinimized) ? 2 : 0;
}

void RestoreWindowHeight(QWidget *w, int height)
{
    if (height >= 200 && height <= 10000)
        w->resize(w->width(), height);
}

void RestoreWindowWidth(QWidget *w, int width)
{
    if (width >= 300 && width <= 10000)
        w->resize(width, w->height());
}

void RestoreWindowState(QWidget *w, int state)
{
    w->setWindowState(state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}
