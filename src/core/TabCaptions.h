#pragma once
class QTabWidget;

// Every tab caption trimmed, then eight blanks appended (widens the rotated tabs).
void PadTabCaptions(QTabWidget *pageControl);
