#pragma once
#include "core/Messages.h"
#include <QString>
#include <exception>
#include <utility>

// Runs the body of a slot; a failure is reported to the user instead of crossing the event loop.
template <typename F>
void Reported(F &&body)
{
    try {
        std::forward<F>(body)();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
}
