#include "core/WaitPopup.h"
#include <QDebug>

namespace {
std::function<void(const QString &)> &showSlot()
{
    static std::function<void(const QString &)> f;
    return f;
}
std::function<void()> &hideSlot()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void setWaitIndicator(std::function<void(const QString &)> show, std::function<void()> hide)
{
    showSlot() = std::move(show);
    hideSlot() = std::move(hide);
}

void ShowWait(const QString &text)
{
    if (showSlot())
        showSlot()(text);
    else
        qDebug().noquote() << text << "in corso ...";
}

void HideWait()
{
    if (hideSlot())
        hideSlot()();
}
