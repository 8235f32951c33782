#pragma once

class QApplication;

// The program's initialisations, in order: Italian texts, wait popup, application folders,
// splash window.
void RunUnitInitialisations();
// Creates the main window and the data modules in their order, advancing the splash.
void CreateApplicationObjects(QApplication &app);
// Frees what CreateApplicationObjects made (tests and program end).
void DestroyApplicationObjects();
// The whole program: initialisations, objects, message loop.
int RunPluvex(QApplication &app);
