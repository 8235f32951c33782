#pragma once
#include "engine/Registry.h"
#include <QMap>
#include <map>
#include <memory>

// A registry held in memory: the tests' backend and the base of the settings-store one.
// Names are matched without regard to letter case and keep the case they were created with.
class MemoryRegistryBackend : public RegistryBackend {
public:
    MemoryRegistryBackend();

    bool openKey(RegKey parent, const QString &sub, quint32 access, RegKey &out) override;
    bool createKey(RegKey parent, const QString &sub, quint32 access, RegKey &out) override;
    void closeKey(RegKey key) override;
    void flushKey(RegKey key) override;
    bool deleteKey(RegKey parent, const QString &sub) override;
    bool deleteValue(RegKey key, const QString &name) override;
    bool queryInfo(RegKey key, RegKeyInfo &info) override;
    bool enumKey(RegKey key, int index, QString &name) override;
    bool enumValue(RegKey key, int index, QString &name) override;
    bool queryValue(RegKey key, const QString &name, quint32 &type, QByteArray &data) override;
    bool setValue(RegKey key, const QString &name, quint32 type, const QByteArray &data) override;

    // Direct access for set-up and checks; paths are "A\B\C" below the root.
    void putString(RegKey root, const QString &path, const QString &name, const QString &text);
    void putNumber(RegKey root, const QString &path, const QString &name, quint32 value);
    void putKey(RegKey root, const QString &path);
    bool keyExists(RegKey root, const QString &path) const;
    bool valueExists(RegKey root, const QString &path, const QString &name) const;
    // The number stored in a value, or -1 when it is missing or not a number.
    qint64 numberAt(RegKey root, const QString &path, const QString &name) const;
    int openHandles() const { return int(m_handles.size()); }

protected:
    struct Value {
        QString name;
        quint32 type = 0;
        QByteArray data;
    };
    struct Node {
        QString name;
        Node *parent = nullptr;
        QMap<QString, std::shared_ptr<Node>> children; // by lower-case name
        QList<Value> values;
        bool deleted = false;
    };

    // The root a node lies under, and its names from below the root.
    RegKey rootOf(const Node *node) const;
    static QStringList namesOf(const Node *node);

    // Hooks for a backend that keeps the tree elsewhere as well; false refuses the change.
    virtual bool acceptsName(const QString &) const { return true; }
    virtual bool canChange(RegKey) const { return true; }
    virtual void valueRemoved(const Node *, const QString &) {}
    virtual void valueSet(const Node *, const Value &) {}
    virtual void keyRemoved(const Node *) {}

    Node *rootNode(RegKey root) const;
    Node *nodeAt(RegKey root, const QString &path, bool create);

private:
    struct Handle {
        std::shared_ptr<Node> node;
        quint32 access = 0;
    };
    Node *resolve(RegKey key, quint32 *access = nullptr) const;
    std::shared_ptr<Node> sharedOf(Node *node) const;
    static QStringList split(const QString &sub);

    std::map<RegKey, std::shared_ptr<Node>> m_roots;
    std::map<RegKey, Handle> m_handles;
    RegKey m_next = 1;
};
