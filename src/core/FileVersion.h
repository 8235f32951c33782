#pragma once
#include <QString>

// "FileVersion" of the running program ("1.0.0.0").
void GetFileVersionString(QString &version);
QString GetFileVersionString();
