#pragma once
#include "core/Services.h"
#include <memory>

// Puts the desktop behind the replaceable services: message boxes and task dialogs, file
// dialogs and the input box, opening URLs and files, the beep. The program does it once at
// start; without it the services log and answer "cancelled".
void InstallDesktopServices();

// The desktop's launcher that InstallDesktopServices puts in place: it answers whether the
// desktop really opened the file or address (on Linux, xdg-open's exit status).
std::unique_ptr<Launcher> MakeDesktopLauncher();

class QFileDialog;
#include <QString>

// A file size as the program's file dialogs show it ("242 byte", "1,5 KB").
QString ItalianFileSize(qint64 bytes);
// Makes a file dialog the program's own Italian one (sizes and dates in Italian).
void PrepareFileDialog(QFileDialog &dialog);
