#pragma once
#include "support/TestSupport.h"
#include <QFile>
#include <QPdfDocument>
#include <QString>
#include <memory>

namespace docstest {

// Copies the test template (and its picture) into the test's program folder; answers
// the template's path there.
inline QString installTemplate()
{
    const QString src = QStringLiteral(PLUVEX_DOCS_TEST_DATA) + QStringLiteral("/");
    QFile::copy(src + QStringLiteral("logo.png"), test::programDir() + QStringLiteral("logo.png"));
    QFile::copy(src + QStringLiteral("prova.fr3"), test::programDir() + QStringLiteral("prova.fr3"));
    return test::programDir() + QStringLiteral("prova.fr3");
}

inline std::unique_ptr<QPdfDocument> openPdf(const QString &path)
{
    auto doc = std::make_unique<QPdfDocument>();
    doc->load(path);
    return doc;
}

// All the text of a PDF page, spaces and line breaks removed, so that boxed digits and
// wrapped lines compare as plain strings.
inline QString squeezedText(QPdfDocument &doc, int page)
{
    QString t = doc.getAllText(page).text();
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    return t;
}

} // namespace docstest
