#pragma once
#include <QString>

// Turns a dialog filter written as "Description|*.ext;*.ext2|Description|*.*" into Qt's
// "Description (*.ext *.ext2);;Description (*)". "*.*" becomes "*", which on Linux also
// matches names without a dot; a description that already ends with its patterns in
// brackets is not repeated.
QString QtFileFilter(const QString &pipeFilter);
