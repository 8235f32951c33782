#pragma once

// Puts the desktop behind the replaceable services: message boxes and task dialogs, file
// dialogs and the input box, opening URLs and files, the beep. The program does it once at
// start; without it the services log and answer "cancelled".
void InstallDesktopServices();
