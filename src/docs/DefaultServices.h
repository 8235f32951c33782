#pragma once

// Puts every replaceable service back to what the program uses: the desktop's message
// boxes, file dialogs and launcher, the real clock, the print preview and its dialogs, the
// report preview window and the default PDF export settings. The program calls it once at
// start; the tests call it before each test and then put their recorders in.
void InstallDefaultServices();
