#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// A zip package (an .odt or .docx file) held entirely in memory: entries are read into
// buffers and written back as a new archive, the entries that were not changed copied as they
// were stored. Entry names are never used as file paths.
class ZipPackage {
public:
    struct Entry {
        QString name;
        QByteArray data;
        bool directory = false;
        int sourceIndex = -1; // its index in the archive read, -1 for an entry added since
        bool changed = false;
    };

    // Throws DocumentError for an archive that cannot be read (or is implausibly large).
    static ZipPackage fromBytes(const QByteArray &bytes);

    const QList<Entry> &entries() const { return m_entries; }
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    // The entry's bytes; throws DocumentError when the package lacks it.
    const QByteArray &data(const QString &name) const;
    // Replaces an entry's bytes, or appends a new entry.
    void setData(const QString &name, const QByteArray &data);

    // The archive as bytes: "mimetype" (when present) first and stored uncompressed, as ODF
    // requires; every other entry in its original order, a changed or added one deflated, an
    // unchanged one as it was stored.
    QByteArray toBytes() const;

private:
    int indexOf(const QString &name) const;
    QByteArray rewritten() const;
    QList<Entry> m_entries;
    QByteArray m_source; // the archive read
    bool m_mimetypeFirst = true;
};
