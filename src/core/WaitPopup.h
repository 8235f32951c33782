#pragma once
#include <QString>

class QWidget;

// The popup shown while a slow step runs: "<Text> in corso ...". A second ShowWait
// while it is up changes nothing; HideWait removes it and restores the cursor.
void ShowWait(const QString &text);
void HideWait();
// The popup window, or nullptr.
QWidget *WaitPopup();

// Shows the popup for the lifetime of the object, also when the step fails.
class WaitScope {
public:
    explicit WaitScope(const QString &text) { ShowWait(text); }
    ~WaitScope() { HideWait(); }
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;
};
