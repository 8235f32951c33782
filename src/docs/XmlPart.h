#pragma once
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

// One XML part of a document package, as a DOM. Prefixes are kept as written (no
// namespace processing), so the part is written back with its own declarations; every
// text node is kept, whitespace-only ones included (Qt's own parser drops those, which
// would eat the blanks between words of a document). DTDs are refused.
namespace XmlPart {

// Elements nested deeper than this are refused: no real document comes near it.
constexpr int kMaxDepth = 256;

// Throws DocumentError naming the part when it is not well-formed XML or nested too deep.
QDomDocument parse(const QByteArray &bytes, const QString &partName);
QByteArray serialize(const QDomDocument &doc);

// The prefix the root element declares for a namespace URI, or fallback when none does.
QString prefixFor(const QDomDocument &doc, const QString &uri, const QString &fallback);

// The nearest ancestor element with the given qualified name (a null element when none).
QDomElement ancestor(const QDomNode &node, const QString &qualifiedName);

} // namespace XmlPart
