#include "core/FileVersion.h"

void GetFileVersionString(QString &version) { version = QStringLiteral(PLUVEX_FILE_VERSION); }

QString GetFileVersionString()
{
    QString v;
    GetFileVersionString(v);
    return v;
}
