#include "engine/SettingsRegistry.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>

QString SettingsRegistryBackend::DefaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ORVEL/PLUVEX.ini");
}

SettingsRegistryBackend::SettingsRegistryBackend(QString iniFile) : m_file(std::move(iniFile))
{
    if (!QFileInfo::exists(m_file))
        return;
    QSettings s(m_file, QSettings::IniFormat);
    for (const QString &key : s.allKeys()) {
        const int slash = key.lastIndexOf(QLatin1Char('/'));
        const QString path = slash < 0 ? QString() : key.left(slash);
        const QString name = key.mid(slash + 1);
        const QVariant v = s.value(key);
        QString p = path;
        p.replace(QLatin1Char('/'), QLatin1Char('\\'));
        Node *node = nodeAt(Reg::CurrentUser, p, true);
        Value value{name, Reg::TypeSz, {}};
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
            value.type = Reg::TypeDword;
            value.data = RegNumberData(v.toUInt());
            break;
        case QMetaType::QString:
            value.data = RegStringData(v.toString());
            break;
        default:
            // Stored Qt types (sizes, byte arrays...) are kept as opaque data.
            value.type = Reg::TypeBinary;
            value.data = v.toByteArray();
            break;
        }
        node->values.append(value);
    }
}

bool SettingsRegistryBackend::acceptsName(const QString &name) const
{
    // "/" separates groups in the file; "." and ".." would read as folders of a path.
    return !name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..");
}

bool SettingsRegistryBackend::canChange(RegKey root) const { return root == Reg::CurrentUser; }

QString SettingsRegistryBackend::groupOf(const Node *node) const { return namesOf(node).join(QLatin1Char('/')); }

void SettingsRegistryBackend::valueRemoved(const Node *node, const QString &name)
{
    {
        QSettings s(m_file, QSettings::IniFormat);
        const QString group = groupOf(node);
        s.remove(group.isEmpty() ? name : group + QLatin1Char('/') + name);
        s.sync();
    }
    removeFileWhenEmpty();
}

void SettingsRegistryBackend::valueSet(const Node *node, const Value &value)
{
    QSettings s(m_file, QSettings::IniFormat);
    const QString group = groupOf(node);
    const QString key = group.isEmpty() ? value.name : group + QLatin1Char('/') + value.name;
    if (value.type == Reg::TypeDword && value.data.size() == 4)
        s.setValue(key, qFromLittleEndian<quint32>(value.data.constData()));
    else if (value.type == Reg::TypeSz || value.type == Reg::TypeExpandSz)
        s.setValue(key,
                   QString::fromUtf16(reinterpret_cast<const char16_t *>(value.data.constData()), value.data.size() / 2)
                       .section(QChar(0), 0, 0));
    else
        s.setValue(key, value.data);
    s.sync();
}

void SettingsRegistryBackend::keyRemoved(const Node *node)
{
    {
        QSettings s(m_file, QSettings::IniFormat);
        s.remove(groupOf(node));
        s.sync();
    }
    removeFileWhenEmpty();
}

void SettingsRegistryBackend::removeFileWhenEmpty()
{
    if (!QFileInfo::exists(m_file))
        return;
    {
        QSettings s(m_file, QSettings::IniFormat);
        if (!s.allKeys().isEmpty())
            return;
    }
    QFile::remove(m_file);
    QDir().rmdir(QFileInfo(m_file).absolutePath());
}
