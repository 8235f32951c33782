#pragma once
#include <QString>
#include <functional>

// The popup shown while a slow step runs: "<Text> in corso ...". A second ShowWait
// while it is up changes nothing; HideWait removes it and restores the cursor.
void ShowWait(const QString &text);
void HideWait();
// What showing and hiding does (the desktop services install the popup window; without
// them the wait is only logged).
void setWaitIndicator(std::function<void(const QString &)> show, std::function<void()> hide);

// Shows the popup for the lifetime of the object, also when the step fails.
class WaitScope {
public:
    explicit WaitScope(const QString &text) { ShowWait(text); }
    ~WaitScope() { HideWait(); }
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;
};
