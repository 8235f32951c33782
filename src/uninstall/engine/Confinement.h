#pragma once
#include "engine/Registry.h"
#include <QString>
#include <QStringList>

// Where a path of the log lies with respect to the installation folder.
enum class PathPlace {
    Inside,  // inside the installation folder (a folder: or the folder itself)
    Outside, // a real path outside it
    Missing, // nothing there: nothing to remove
    Refused, // not a full path, or it has ".." segments
};

// The rules that keep a removal inside what the installation made. Paths are compared after
// resolving symbolic links, so a link inside the folder cannot lead a removal elsewhere.
class Confinement {
public:
    // folder: the installation folder; it is resolved here.
    explicit Confinement(const QString &folder);
    const QString &installFolder() const { return m_folder; }

    static bool HasDotDotSegment(const QString &path);
    // A file: its folder, resolved, must be the installation folder or lie below it. A link
    // named by the log is removed as a link, so the file name itself is not resolved.
    PathPlace placeOfFile(const QString &path) const;
    // A folder: resolved, it must be the installation folder or lie below it.
    PathPlace placeOfDir(const QString &path) const;
    // A group or shortcut name: one plain name, no separators, not "." or "..".
    static bool IsPlainName(const QString &name);

private:
    bool within(const QString &canonical) const;
    QString m_folder;
};

// The registry keys that belong to the product: values and keys go only at or below them;
// the maker's parent keys may go too, and only when they are empty.
class ProductKeys {
public:
    ProductKeys(QStringList own, QStringList parents) : m_own(std::move(own)), m_parents(std::move(parents)) {}
    static ProductKeys Pluvex();

    bool allowsValue(RegKey root, const QString &path) const;
    bool allowsKey(RegKey root, const QString &path) const;

private:
    static bool splitPath(const QString &path, QStringList &parts);
    static bool startsWith(const QStringList &parts, const QString &prefix, bool exact);
    static bool rootAllowed(RegKey root);
    QStringList m_own;
    QStringList m_parents;
};
