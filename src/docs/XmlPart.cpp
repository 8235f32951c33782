#include "docs/XmlPart.h"
#include "docs/DocumentError.h"
#include <QDomNamedNodeMap>
#include <QList>
#include <QStringConverter>
#include <QXmlStreamReader>

namespace {
// Whether every character may stand in an XML document. Qt's reader lets some through (control
// characters in a processing instruction) that no reader, Qt's included, takes back.
bool isXmlText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (!ok)
            return false;
    }
    return true;
}

bool isNameStart(char32_t c)
{
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Whether the text is an XML name. Qt's reader takes some that are not (a "~" inside a
// processing instruction's target), which it then refuses when the saved copy is read again.
bool isXmlName(QStringView name)
{
    const QList<uint> chars = name.toUcs4();
    if (chars.isEmpty() || !isNameStart(chars.first()))
        return false;
    for (const uint c : chars)
        if (!isNameStart(c) && c != '-' && c != '.' && !(c >= '0' && c <= '9') && c != 0xB7 &&
            !(c >= 0x300 && c <= 0x36F) && !(c >= 0x203F && c <= 0x2040))
            return false;
    return true;
}
// Whether Qt's reader takes the target when it is written back: it checks a target followed by a
// blank, as the writer puts it, with rules of its own, and one right before "?>" not at all.
bool isWritableTarget(QStringView target)
{
    QXmlStreamReader r(QByteArrayLiteral("<?") + target.toUtf8() + QByteArrayLiteral(" ?><a/>"));
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}
} // namespace

namespace XmlPart {

QDomDocument parse(const QByteArray &bytes, const QString &partName)
{
    QDomDocument doc;
    QXmlStreamReader r(bytes);
    r.setNamespaceProcessing(false);
    // The open elements, outermost first. Each is built detached and joins its parent when it
    // closes: adding a node to an element already in the document costs as much as the
    // element's depth, so a deep part built top-down would cost the square of its size.
    QList<QDomElement> open;
    auto append = [&](const QDomNode &n) {
        if (open.isEmpty())
            doc.appendChild(n);
        else
            open.last().appendChild(n);
    };
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument: {
            // The part is written back in UTF-8. An encoding outside Qt's own (UTF-8, UTF-16,
            // UTF-32, Latin-1), such as UTF-7, is not read into the same characters: refused.
            const QString encoding = r.documentEncoding().toString();
            if (!encoding.isEmpty() && !QStringConverter::encodingForName(encoding.toLatin1().constData()))
                throw DocumentError(
                    QStringLiteral("La parte \"%1\" del documento è scritta nella codifica %2, che non si può leggere.")
                        .arg(partName, encoding));
            QString decl =
                QStringLiteral("version=\"%1\" encoding=\"UTF-8\"")
                    .arg(r.documentVersion().isEmpty() ? QStringLiteral("1.0") : r.documentVersion().toString());
            if (r.isStandaloneDocument())
                decl += QStringLiteral(" standalone=\"yes\"");
            doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), decl));
            break;
        }
        case QXmlStreamReader::DTD:
            throw DocumentError(QStringLiteral("La parte \"%1\" del documento contiene una DTD.").arg(partName));
        case QXmlStreamReader::StartElement: {
            if (open.size() >= kMaxDepth)
                throw DocumentError(QStringLiteral("La parte \"%1\" del documento ha elementi annidati oltre %2 "
                                                   "livelli (riga %3): non è un documento valido.")
                                        .arg(partName)
                                        .arg(kMaxDepth)
                                        .arg(r.lineNumber()));
            if (!isXmlName(r.qualifiedName())) {
                r.raiseError(QStringLiteral("nome di elemento non valido"));
                break;
            }
            QDomElement e = doc.createElement(r.qualifiedName().toString());
            const QXmlStreamAttributes attrs = r.attributes();
            for (const QXmlStreamAttribute &a : attrs) {
                if (!isXmlName(a.qualifiedName())) {
                    r.raiseError(QStringLiteral("nome di attributo non valido"));
                    break;
                }
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            }
            open.append(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty()) // the reader ends only what it opened; kept safe all the same
                append(open.takeLast());
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty()) // text outside the root (line breaks) is not kept
                open.last().appendChild(r.isCDATA() ? QDomNode(doc.createCDATASection(r.text().toString()))
                                                    : QDomNode(doc.createTextNode(r.text().toString())));
            break;
        case QXmlStreamReader::Comment:
            if (!isXmlText(r.text()))
                r.raiseError(QStringLiteral("carattere non ammesso in un commento"));
            else
                append(doc.createComment(r.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // "xml" in any case is reserved for the declaration at the start.
            if (!isXmlName(r.processingInstructionTarget()) || !isWritableTarget(r.processingInstructionTarget()) ||
                !isXmlText(r.processingInstructionData()) ||
                r.processingInstructionTarget().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
                r.raiseError(QStringLiteral("carattere non ammesso in un'istruzione di elaborazione"));
            else
                append(doc.createProcessingInstruction(r.processingInstructionTarget().toString(),
                                                       r.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (r.hasError())
        throw DocumentError(QStringLiteral("La parte \"%1\" del documento non è XML valido (riga %2): %3")
                                .arg(partName)
                                .arg(r.lineNumber())
                                .arg(r.errorString()));
    if (doc.documentElement().isNull())
        throw DocumentError(QStringLiteral("La parte \"%1\" del documento è vuota.").arg(partName));
    return doc;
}

QByteArray serialize(const QDomDocument &doc)
{
    // -1: no indentation, so that no whitespace is added to the text.
    return doc.toByteArray(-1);
}

QString prefixFor(const QDomDocument &doc, const QString &uri, const QString &fallback)
{
    const QDomNamedNodeMap attrs = doc.documentElement().attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        if (a.name().startsWith(QLatin1String("xmlns:")) && a.value() == uri)
            return a.name().mid(6);
    }
    return fallback;
}

QDomElement ancestor(const QDomNode &node, const QString &qualifiedName)
{
    for (QDomNode n = node.parentNode(); !n.isNull(); n = n.parentNode())
        if (n.isElement() && n.toElement().tagName() == qualifiedName)
            return n.toElement();
    return {};
}

} // namespace XmlPart
