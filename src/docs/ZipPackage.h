#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// A zip package (an .odt or .docx file) held entirely in memory: entries are read into
// buffers and written back as a new archive. Entry names are never used as file paths.
class ZipPackage {
public:
    struct Entry {
        QString name;
        QByteArray data;
        bool directory = false;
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
    // requires; every other entry deflated, in its original order.
    QByteArray toBytes() const;

private:
    int indexOf(const QString &name) const;
    QList<Entry> m_entries;
};
