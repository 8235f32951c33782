#include "engine/Registry.h"
#include <QtEndian>

const RegKey RootKeys[6] = {Reg::ClassesRoot, Reg::CurrentUser,   Reg::LocalMachine,
                            Reg::Users,       Reg::CurrentConfig, Reg::DynData};

RegKey RootKeyFor(int n) { return n >= 0 && n < 6 ? RootKeys[n] : 0; }

bool Reg::IsPredefined(RegKey key) { return key >= Reg::ClassesRoot && key <= Reg::DynData; }

QString Reg::RootName(RegKey key)
{
    switch (key) {
    case Reg::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case Reg::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Reg::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Reg::Users:
        return QStringLiteral("HKEY_USERS");
    case Reg::PerformanceData:
        return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case Reg::CurrentConfig:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    case Reg::DynData:
        return QStringLiteral("HKEY_DYN_DATA");
    default:
        return QString();
    }
}

QByteArray RegStringData(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        out.append(char(u & 0xFF));
        out.append(char(u >> 8));
    }
    out.append('\0');
    out.append('\0');
    return out;
}

QByteArray RegNumberData(quint32 value)
{
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

namespace {
RegDataKind KindOf(quint32 type)
{
    switch (type) {
    case Reg::TypeSz:
        return RegDataKind::String;
    case Reg::TypeExpandSz:
        return RegDataKind::ExpandString;
    case Reg::TypeDword:
        return RegDataKind::Integer;
    case Reg::TypeBinary:
        return RegDataKind::Binary;
    default:
        return RegDataKind::Unknown;
    }
}

quint32 TypeOf(RegDataKind kind)
{
    switch (kind) {
    case RegDataKind::String:
        return Reg::TypeSz;
    case RegDataKind::ExpandString:
        return Reg::TypeExpandSz;
    case RegDataKind::Integer:
        return Reg::TypeDword;
    case RegDataKind::Binary:
        return Reg::TypeBinary;
    default:
        return Reg::TypeNone;
    }
}
} // namespace

TRegistry::TRegistry(RegistryBackend &backend) : m_backend(backend) {}

TRegistry::~TRegistry() { CloseCurrent(); }

void TRegistry::SetRoot(RegKey root)
{
    if (root == m_rootKey)
        return;
    if (m_closeRoot)
        m_backend.closeKey(m_rootKey);
    m_rootKey = root;
    CloseCurrent();
}

void TRegistry::CloseCurrent()
{
    if (!m_currentKey)
        return;
    if (!m_lazyWrite)
        m_backend.flushKey(m_currentKey);
    m_backend.closeKey(m_currentKey);
    m_currentKey = 0;
    m_currentPath.clear();
}

RegKey TRegistry::parentFor(const QString &key, QString &sub) const
{
    if (key.startsWith(QLatin1Char('\\'))) {
        sub = key.mid(1);
        return m_rootKey;
    }
    sub = key;
    return m_currentKey ? m_currentKey : m_rootKey;
}

bool TRegistry::OpenPath(const QString &key, bool canCreate)
{
    QString sub;
    const RegKey parent = parentFor(key, sub);
    const bool relative = !key.startsWith(QLatin1Char('\\'));
    RegKey opened = 0;
    const bool ok = canCreate && !sub.isEmpty() ? m_backend.createKey(parent, sub, m_access, opened)
                                                : m_backend.openKey(parent, sub, m_access, opened);
    if (!ok)
        return false;
    QString path = sub;
    if (relative && !m_currentPath.isEmpty())
        path = m_currentPath + QLatin1Char('\\') + sub;
    CloseCurrent();
    m_currentKey = opened;
    m_currentPath = path;
    return true;
}

RegKey TRegistry::OpenDetached(const QString &key)
{
    QString sub;
    const RegKey parent = parentFor(key, sub);
    RegKey opened = 0;
    return m_backend.openKey(parent, sub, m_access, opened) ? opened : 0;
}

bool TRegistry::DeleteTree(const QString &key)
{
    const RegKey detached = OpenDetached(key);
    if (detached) {
        const RegKey saved = m_currentKey;
        m_currentKey = detached;
        RegKeyInfo info;
        QStringList children;
        if (QueryKeyInfo(info))
            for (int i = 0; i < info.subKeys; ++i) {
                QString name;
                if (m_backend.enumKey(detached, i, name))
                    children.append(name);
            }
        for (const QString &child : children)
            DeleteTree(child);
        m_currentKey = saved;
        m_backend.closeKey(detached);
    }
    QString sub;
    const RegKey parent = parentFor(key, sub);
    return m_backend.deleteKey(parent, sub);
}

bool TRegistry::RemoveValue(const QString &name) { return m_currentKey && m_backend.deleteValue(m_currentKey, name); }

bool TRegistry::QueryKeyInfo(RegKeyInfo &info)
{
    info = RegKeyInfo();
    return m_currentKey && m_backend.queryInfo(m_currentKey, info);
}

void TRegistry::ListValueNames(QStringList &names)
{
    names.clear();
    RegKeyInfo info;
    if (!QueryKeyInfo(info))
        return;
    for (int i = 0; i < info.values; ++i) {
        QString name;
        if (m_backend.enumValue(m_currentKey, i, name))
            names.append(name);
    }
}

bool TRegistry::HasChildKeys()
{
    RegKeyInfo info;
    return QueryKeyInfo(info) && info.subKeys > 0;
}

bool TRegistry::QueryDataInfo(const QString &name, RegDataInfo &info)
{
    info = RegDataInfo();
    quint32 type = 0;
    QByteArray data;
    if (!m_currentKey || !m_backend.queryValue(m_currentKey, name, type, data))
        return false;
    info.kind = KindOf(type);
    info.size = int(data.size());
    return true;
}

bool TRegistry::HasValue(const QString &name)
{
    RegDataInfo info;
    return QueryDataInfo(name, info);
}

int TRegistry::DataSize(const QString &name)
{
    RegDataInfo info;
    return QueryDataInfo(name, info) ? info.size : -1;
}

QByteArray TRegistry::ReadData(const QString &name, RegDataKind &kind)
{
    quint32 type = 0;
    QByteArray data;
    if (!m_currentKey || !m_backend.queryValue(m_currentKey, name, type, data))
        throw ERegistryException(QStringLiteral("Errore nella lettura del valore: ") + name);
    kind = KindOf(type);
    return data;
}

void TRegistry::WriteData(const QString &name, RegDataKind kind, const QByteArray &data)
{
    if (!m_currentKey || !m_backend.setValue(m_currentKey, name, TypeOf(kind), data))
        throw ERegistryException(QStringLiteral("Errore nella scrittura del valore: ") + name);
}

QString TRegistry::ReadText(const QString &name)
{
    if (DataSize(name) <= 0)
        return QString();
    RegDataKind kind;
    const QByteArray data = ReadData(name, kind);
    if (kind != RegDataKind::String && kind != RegDataKind::ExpandString)
        throw ERegistryException(QStringLiteral("Errore in lettura della chiave: ") + name);
    QString text;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t u = char16_t(quint8(data[i]) | (quint8(data[i + 1]) << 8));
        if (u == 0)
            break;
        text.append(QChar(u));
    }
    return text;
}

int TRegistry::ReadNumber(const QString &name)
{
    RegDataKind kind;
    const QByteArray data = ReadData(name, kind);
    if (kind != RegDataKind::Integer || data.size() < 4)
        throw ERegistryException(QStringLiteral("Errore in lettura della chiave: ") + name);
    return static_cast<int>(qFromLittleEndian<quint32>(data.constData()));
}

void TRegistry::WriteNumber(const QString &name, int value)
{
    WriteData(name, RegDataKind::Integer, RegNumberData(static_cast<quint32>(value)));
}
