#pragma once
#include <QString>

// Installs Qt's own Italian texts (qtbase_it) and, above them, the program's own table of
// Italian texts for the toolkit's dialogs, editors and previews. Running it again changes
// nothing; a missing translation file never stops the program.
void ApplyItalianComponentTexts();

// The program's own Italian text for an English toolkit text, or "" when the table has none.
QString ItalianComponentText(const char *context, const char *sourceText);
