#include "docs/XmlPart.h"
#include "docs/DocumentError.h"
#include <QDomNamedNodeMap>
#include <QList>
#include <QStringConverter>
#include <QXmlStreamReader>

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
            QDomElement e = doc.createElement(r.qualifiedName().toString());
            const QXmlStreamAttributes attrs = r.attributes();
            for (const QXmlStreamAttribute &a : attrs)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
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
            append(doc.createComment(r.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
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
