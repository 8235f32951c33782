#pragma once
#include "subjects/TableTextFile.h"

class QAbstractItemView;

// Save and load through the dialogs, with the notice and messages of the pages.
// DefaultExt and Filter as the pages give them (".f24Elide", "File f24 Elide (*.f24Elide)|*.f24Elide").
void SaveTableToFile(MemTable &table, const QString &defaultExt, const QString &filter);
void LoadTableFromFile(MemTable &table, const QString &defaultExt, const QString &filter);

// Makes the text editors that a view opens refuse ';', which the file could not hold.
void RefuseSeparatorInEditors(QAbstractItemView *view);
