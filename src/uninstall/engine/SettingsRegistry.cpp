#include "engine/SettingsRegistry.h"
#include "engine/OwnFile.h"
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
    QString why;
    switch (CheckOwnFile(m_file, kMaxFileBytes)) {
    case OwnFile::Regular:
        break;
    case OwnFile::NotRegular:
        why = QStringLiteral("non è un file regolare (è una cartella, una pipe o un dispositivo)");
        break;
    case OwnFile::TooLarge:
        why = QStringLiteral("è più grande di %1 MB, molto più di un file di impostazioni")
                  .arg(kMaxFileBytes / (1024 * 1024));
        break;
    case OwnFile::Missing:
    case OwnFile::Unreadable:
        return;
    }
    if (!why.isEmpty()) {
        m_refusal = QStringLiteral("Le impostazioni del programma non sono state lette dal file %1: %2.\nLa "
                                   "disinstallazione non rimuove le voci del programma da quel file e non lo modifica.")
                        .arg(QDir::toNativeSeparators(m_file), why);
        return;
    }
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

bool SettingsRegistryBackend::canChange(RegKey root) const { return root == Reg::CurrentUser && m_refusal.isEmpty(); }

QString SettingsRegistryBackend::groupOf(const Node *node) const { return namesOf(node).join(QLatin1Char('/')); }

void SettingsRegistryBackend::valueRemoved(const Node *node, const QString &name)
{
    if (!m_refusal.isEmpty())
        return;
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
    if (!m_refusal.isEmpty())
        return;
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
    if (!m_refusal.isEmpty())
        return;
    {
        QSettings s(m_file, QSettings::IniFormat);
        s.remove(groupOf(node));
        s.sync();
    }
    removeFileWhenEmpty();
}

void SettingsRegistryBackend::removeFileWhenEmpty()
{
    if (!m_refusal.isEmpty() || CheckOwnFile(m_file, kMaxFileBytes) != OwnFile::Regular)
        return;
    {
        QSettings s(m_file, QSettings::IniFormat);
        if (!s.allKeys().isEmpty())
            return;
    }
    QFile::remove(m_file);
    QDir().rmdir(QFileInfo(m_file).absolutePath());
}
