#pragma once

class QWidget;

// Window size and state as they are kept between runs: the normal (restored) size, and
// 0 normal or 2 maximised; a minimised window is kept as normal.
int StoredWindowHeight(const QWidget *window);
int StoredWindowWidth(const QWidget *window);
int StoredWindowState(const QWidget *window);
// Restoring ignores sizes too small to be a real window.
void RestoreWindowHeight(QWidget *window, int height);
void RestoreWindowWidth(QWidget *window, int width);
void RestoreWindowState(QWidget *window, int state);
