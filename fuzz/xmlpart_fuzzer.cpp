// One XML part of a .docx or .odt template, below the package: any content parses or throws
// DocumentError (nothing else, in bounded time), and a parsed part written back parses again
// into the same text (line breaks aside).
#include "FuzzSupport.h"
#include "docs/DocumentError.h"
#include "docs/XmlPart.h"
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDomDocument doc;
    try {
        doc = XmlPart::parse(fuzz::bytes(data, size), QStringLiteral("word/document.xml"));
    } catch (const DocumentError &e) {
        fuzz::check(e.text().contains(QLatin1String("word/document.xml")));
        return 0;
    }
    fuzz::check(!doc.documentElement().isNull());
    XmlPart::prefixFor(doc, QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"), QStringLiteral("text"));
    const QDomNodeList all = doc.elementsByTagName(QStringLiteral("*"));
    if (all.count() > 0)
        XmlPart::ancestor(all.at(all.count() - 1), doc.documentElement().tagName());
    const QByteArray written = XmlPart::serialize(doc);
    QDomDocument again;
    try {
        again = XmlPart::parse(written, QStringLiteral("word/document.xml"));
    } catch (const DocumentError &e) {
        fprintf(stderr, "written:\n%s\nrefused: %s\n", written.constData(), qPrintable(e.text()));
        std::abort(); // what was written back must open again
    }
    // Qt writes a line break after each processing instruction, so a part holding one gains a
    // line break at every save (blank between elements; harmless): compared without them.
    const QByteArray rewritten = XmlPart::serialize(again);
    if (QByteArray(rewritten).replace('\n', "") != QByteArray(written).replace('\n', "")) {
        fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written.constData(), rewritten.constData());
        std::abort();
    }
    return 0;
}
