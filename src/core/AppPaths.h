#pragma once
#include <QString>

// Folders beside the executable. The program folder ends with "/"; tests may point it
// elsewhere (each test a temporary copy).
QString ProgramDir();
void SetProgramDirOverride(const QString &dir); // empty restores the executable's folder

// program folder + "docs/" (with the trailing separator)
QString DocsDir();
// program folder + "soggetti" (no trailing separator)
QString SoggettiDir();
// program folder + "f23" (no trailing separator)
QString F23Dir();

// Creates "soggetti" and "f23" with their parents; failures are ignored.
void InitApplicationFolders();
