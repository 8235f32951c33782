#pragma once
#include "support/TestSupport.h"
#include <QCoreApplication>
#include <QFile>
#include <QString>

namespace formstest {

// The template shipped beside the executables.
inline QString shippedTemplate(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/") + name;
}

// Copies a shipped template into the test's program folder, where the print looks for it.
inline void installTemplate(const QString &name) { QFile::copy(shippedTemplate(name), test::programDir() + name); }

} // namespace formstest
