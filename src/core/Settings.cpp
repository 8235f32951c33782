#include "core/Settings.h"
#include <QSettings>
#include <QStandardPaths>

namespace {
QString &overridePath()
{
    static QString p;
    return p;
}
} // namespace

void SetSettingsFileOverride(const QString &path) { overridePath() = path; }

QString SettingsFilePath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ORVEL/PLUVEX.ini");
}

QString SettingsGroupFor(const QString &registryPath)
{
    QString g = registryPath;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.startsWith(QLatin1Char('/')))
        g.remove(0, 1);
    while (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

std::unique_ptr<QSettings> OpenSettings(const QString &registryPath)
{
    auto s = std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
    s->beginGroup(SettingsGroupFor(registryPath));
    return s;
}

PropertyStore::PropertyStore(QString registryPath, QList<Entry> entries)
    : m_path(std::move(registryPath)), m_entries(std::move(entries))
{
}

QObject *PropertyStore::find(QObject *root, const QString &name) const
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject *>(name);
}

bool PropertyStore::store(QObject *root) const
{
    try {
        auto s = OpenSettings(m_path);
        // The values to write: each component's property, or for a component not made in this
        // run (a page never shown) the value stored before.
        QList<std::pair<QString, QVariant>> values;
        for (const Entry &e : m_entries) {
            const QString key = e.component + QLatin1Char('/') + e.property;
            if (const QObject *o = find(root, e.component)) {
                const QVariant v = o->property(e.property.toLatin1().constData());
                if (v.isValid())
                    values.append({key, v});
            } else if (s->contains(key)) {
                values.append({key, s->value(key)});
            }
        }
        s->remove(QString()); // clear the store's previous contents
        for (const auto &[key, value] : values)
            s->setValue(key, value);
        s->sync();
        return s->status() == QSettings::NoError;
    } catch (...) {
        return false;
    }
}

bool PropertyStore::restore(QObject *root) const
{
    try {
        auto s = OpenSettings(m_path);
        for (const Entry &e : m_entries) {
            QObject *o = find(root, e.component);
            const QString key = e.component + QLatin1Char('/') + e.property;
            if (!o || !s->contains(key))
                continue;
            o->setProperty(e.property.toLatin1().constData(), s->value(key));
        }
        return true;
    } catch (...) {
        return false;
    }
}
