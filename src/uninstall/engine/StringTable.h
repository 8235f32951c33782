#pragma once
#include <QString>

// The uninstaller's numbered message texts; "%s" takes the caller's text.
QString UninstallString(int ident);
QString FormatUninstallString(int ident, const QString &arg = QString());
