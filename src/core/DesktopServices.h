#pragma once

// Puts the desktop behind the replaceable services: message boxes and task dialogs, file
// dialogs and the input box, opening URLs and files, the beep. The program does it once at
// start; without it the services log and answer "cancelled".
void InstallDesktopServices();

class QFileDialog;
#include <QString>

// A file size as the program's file dialogs show it ("242 byte", "1,5 KB").
QString ItalianFileSize(qint64 bytes);
// Makes a file dialog the program's own Italian one (sizes and dates in Italian).
void PrepareFileDialog(QFileDialog &dialog);
