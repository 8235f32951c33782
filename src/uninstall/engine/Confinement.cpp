/*
 * Judges whether a file, folder or registry key may be touched, without removing anything itself.
 * Paths are first refused on their text alone, then resolved on disk, and the result is compared
 * with the installation folder resolved once in the constructor. Registry paths have no disk step:
 * they are cut into pieces and matched against fixed lists of prefixes.
 */
#include "engine/Confinement.h"
#include <QDir>
#include <QFileInfo>

namespace {
Qt::CaseSensitivity PathCase()
{
#ifdef _WIN32
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

// Gives an empty string when the path does not exist, which within() counts as not contained.
QString Canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }
} // namespace

Confinement::Confinement(const QString &folder) : m_folder(Canonical(folder)) {}

bool Confinement::HasDotDotSegment(const QString &path)
{
    // Whole segments are compared, so "a/../b" matches but "a/b..c" does not; backslashes count as
    // separators on every platform.
    const QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

bool Confinement::within(const QString &canonical) const
{
    // With an installation folder that could not be resolved, nothing is inside.
    if (m_folder.isEmpty() || canonical.isEmpty())
        return false;
    if (canonical.compare(m_folder, PathCase()) == 0)
        return true;
    // The closing slash keeps siblings out: with "/opt/app" as the folder, "/opt/app2/x" must not
    // match. A root such as "/" already ends in one.
    const QString base = m_folder.endsWith(QLatin1Char('/')) ? m_folder : m_folder + QLatin1Char('/');
    return canonical.startsWith(base, PathCase());
}

PathPlace Confinement::placeOfFile(const QString &path) const
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || HasDotDotSegment(path))
        return PathPlace::Refused;
    const QFileInfo fi(path);
    if (fi.fileName().isEmpty())
        return PathPlace::Refused;
    const QString parent = Canonical(fi.absolutePath());
    // exists() follows links, so a link whose target is gone needs isSymLink() to count as
    // present.
    if (parent.isEmpty() || (!fi.exists() && !fi.isSymLink()))
        return PathPlace::Missing;
    return within(parent) ? PathPlace::Inside : PathPlace::Outside;
}

PathPlace Confinement::placeOfDir(const QString &path) const
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || HasDotDotSegment(path))
        return PathPlace::Refused;
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return PathPlace::Missing;
    // A link to nothing passes the test above but resolves to an empty string, so it comes out as
    // Outside.
    const QString canonical = Canonical(path);
    return within(canonical) ? PathPlace::Inside : PathPlace::Outside;
}

bool Confinement::IsPlainName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

ProductKeys ProductKeys::Pluvex()
{
    return ProductKeys({QStringLiteral("Software\\ORVEL\\PLUVEX"), QStringLiteral("ORVEL\\PLUVEX"),
                        QStringLiteral("ORVEL\\Tolm\\PreviewRep")},
                       {QStringLiteral("Software\\ORVEL"), QStringLiteral("ORVEL"), QStringLiteral("ORVEL\\Tolm")});
}

bool ProductKeys::splitPath(const QString &path, QStringList &parts)
{
    QString p = path;
    if (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    // A doubled or trailing backslash leaves an empty piece and refuses the path, as does an empty
    // path.
    parts = p.split(QLatin1Char('\\'));
    for (const QString &s : parts)
        if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..") || s.contains(QLatin1Char('/')))
            return false;
    return true;
}

bool ProductKeys::startsWith(const QStringList &parts, const QString &prefix, bool exact)
{
    // Compares whole pieces: "Software\ORVEL\PLUVEX\X" starts with "Software\ORVEL\PLUVEX", while
    // "Software\ORVEL\PLUVEX2" does not. With exact, nothing may follow the prefix.
    const QStringList pre = prefix.split(QLatin1Char('\\'));
    if (parts.size() < pre.size() || (exact && parts.size() != pre.size()))
        return false;
    for (int i = 0; i < pre.size(); ++i)
        if (parts[i].compare(pre[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

bool ProductKeys::rootAllowed(RegKey root) { return root == Reg::CurrentUser || root == Reg::LocalMachine; }

bool ProductKeys::allowsValue(RegKey root, const QString &path) const
{
    QStringList parts;
    if (!rootAllowed(root) || !splitPath(path, parts))
        return false;
    for (const QString &own : m_own)
        if (startsWith(parts, own, false))
            return true;
    return false;
}

bool ProductKeys::allowsKey(RegKey root, const QString &path) const
{
    if (allowsValue(root, path))
        return true;
    QStringList parts;
    if (!rootAllowed(root) || !splitPath(path, parts))
        return false;
    // Parents match exactly, so a neighbouring key such as "Software\ORVEL\Other" stays refused.
    // Only the path is judged here, not whether the key is empty.
    for (const QString &parent : m_parents)
        if (startsWith(parts, parent, true))
            return true;
    return false;
}
