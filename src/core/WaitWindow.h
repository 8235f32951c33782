#pragma once
#include <QString>

class QWidget;

// The wait popup as a window of its own over the main window, with the hourglass cursor;
// the desktop services put it behind ShowWait and HideWait.
void ShowWaitWindow(const QString &text);
void HideWaitWindow();
// The popup window, or nullptr.
QWidget *WaitPopup();
