#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// The named fields of a word-processor document, edited in memory.
// - .odt: user fields; a value is the declaration's string value, shown by every
//   user-field-get of that name.
// - .docx: document variables (word/settings.xml), shown by DOCVARIABLE fields, simple
//   (w:fldSimple) or complex (w:fldChar begin/separate/end).
class FieldDocument {
public:
    enum Format { Docx = 0, Odt = 1 };
    virtual ~FieldDocument() = default;

    // Throws DocumentError for a package that is not a document of that format.
    static std::unique_ptr<FieldDocument> open(Format format, const QByteArray &bytes);

    virtual Format format() const = 0;
    // Sets a field's value; false when the document does not hold that field.
    virtual bool setField(const QString &name, const QString &value) = 0;
    // Writes every field's value into the text that shows it (the cached result).
    virtual void refresh() = 0;
    // Removes the table rows that show one of the fields: .odt rows holding a field of
    // one of these names, .docx rows holding a field whose instruction contains one of
    // these names. A table left without rows goes too.
    virtual void removeRows(const QStringList &names) = 0;
    // The package with the edited parts.
    virtual QByteArray toBytes() const = 0;
};
