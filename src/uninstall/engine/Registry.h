#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <stdexcept>

// Handles and constants of the registry, with the values Windows gives them, so that a
// Windows backend passes them through unchanged.
using RegKey = quintptr; // 0: no key

namespace Reg {
constexpr RegKey ClassesRoot = 0x80000000u;
constexpr RegKey CurrentUser = 0x80000001u;
constexpr RegKey LocalMachine = 0x80000002u;
constexpr RegKey Users = 0x80000003u;
constexpr RegKey PerformanceData = 0x80000004u;
constexpr RegKey CurrentConfig = 0x80000005u;
constexpr RegKey DynData = 0x80000006u;

constexpr quint32 KeyQueryValue = 0x0001;
constexpr quint32 KeySetValue = 0x0002;
constexpr quint32 KeyCreateSubKey = 0x0004;
constexpr quint32 KeyEnumerateSubKeys = 0x0008;
constexpr quint32 KeyRead = 0x20019;
constexpr quint32 KeyWrite = 0x20006;
constexpr quint32 KeyAllAccess = 0xF003F;

// Value types as stored.
constexpr quint32 TypeNone = 0;
constexpr quint32 TypeSz = 1;
constexpr quint32 TypeExpandSz = 2;
constexpr quint32 TypeBinary = 3;
constexpr quint32 TypeDword = 4;

bool IsPredefined(RegKey key);
QString RootName(RegKey key); // "HKEY_LOCAL_MACHINE", ...
} // namespace Reg

// The six roots a log's root number selects; a number outside 0..5 selects none.
extern const RegKey RootKeys[6];
// RootKeys[n], or 0 when n is not in the table.
RegKey RootKeyFor(int n);

struct RegKeyInfo {
    int subKeys = 0;
    int maxSubKeyLen = 0;
    int values = 0;
    int maxValueNameLen = 0;
    int maxDataLen = 0;
};

// The registry operations the uninstaller needs, in the shape of the Windows calls.
class RegistryBackend {
public:
    virtual ~RegistryBackend() = default;
    // An empty sub opens the parent again.
    virtual bool openKey(RegKey parent, const QString &sub, quint32 access, RegKey &out) = 0;
    virtual bool createKey(RegKey parent, const QString &sub, quint32 access, RegKey &out) = 0;
    virtual void closeKey(RegKey key) = 0;
    virtual void flushKey(RegKey key) = 0;
    // Deletes a key without subkeys.
    virtual bool deleteKey(RegKey parent, const QString &sub) = 0;
    virtual bool deleteValue(RegKey key, const QString &name) = 0;
    virtual bool queryInfo(RegKey key, RegKeyInfo &info) = 0;
    virtual bool enumKey(RegKey key, int index, QString &name) = 0;
    virtual bool enumValue(RegKey key, int index, QString &name) = 0;
    // Strings are UTF-16 with their terminating NUL, numbers 4 bytes little-endian.
    virtual bool queryValue(RegKey key, const QString &name, quint32 &type, QByteArray &data) = 0;
    virtual bool setValue(RegKey key, const QString &name, quint32 type, const QByteArray &data) = 0;
};

class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Kinds of value data.
enum class RegDataKind { Unknown = 0, String = 1, ExpandString = 2, Integer = 3, Binary = 4 };

struct RegDataInfo {
    RegDataKind kind = RegDataKind::Unknown;
    int size = 0;
};

// A small registry class: one current key below a root. Only the read and write operations
// raise; opening, deleting and queries answer through their results.
class TRegistry {
public:
    explicit TRegistry(RegistryBackend &backend);
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    RegKey rootKey() const { return m_rootKey; }
    RegKey currentKey() const { return m_currentKey; }
    const QString &currentPath() const { return m_currentPath; }
    quint32 access() const { return m_access; }
    void setAccess(quint32 access) { m_access = access; }
    bool lazyWrite() const { return m_lazyWrite; }
    void setLazyWrite(bool lazy) { m_lazyWrite = lazy; }

    void SetRoot(RegKey root);
    void CloseCurrent();
    bool OpenPath(const QString &key, bool canCreate);
    RegKey OpenDetached(const QString &key);
    bool DeleteTree(const QString &key);
    bool RemoveValue(const QString &name);
    bool QueryKeyInfo(RegKeyInfo &info);
    void ListValueNames(QStringList &names);
    bool HasChildKeys();
    bool QueryDataInfo(const QString &name, RegDataInfo &info);
    bool HasValue(const QString &name);
    int DataSize(const QString &name);
    QString ReadText(const QString &name);
    int ReadNumber(const QString &name);
    void WriteNumber(const QString &name, int value);
    QByteArray ReadData(const QString &name, RegDataKind &kind);
    void WriteData(const QString &name, RegDataKind kind, const QByteArray &data);

private:
    RegKey parentFor(const QString &key, QString &sub) const;

    RegistryBackend &m_backend;
    RegKey m_currentKey = 0;
    RegKey m_rootKey = Reg::CurrentUser;
    bool m_lazyWrite = true;
    QString m_currentPath;
    bool m_closeRoot = false;
    quint32 m_access = Reg::KeyAllAccess;
};

// Encodings of value data.
QByteArray RegStringData(const QString &text);
QByteArray RegNumberData(quint32 value);
