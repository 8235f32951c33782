/*
 * Keeps a registry as one tree of nodes per root and hands out numbered handles to them. The
 * handle calls go through resolve(), which turns a number into a live node and the access it was
 * opened with; changes then ask canChange() and report to the hooks, so a derived backend can
 * refuse or mirror them. The put and exists helpers walk from a root by path instead, with no
 * handle, access check or hook. Parents own their children through shared pointers, and a handle
 * shares ownership of its node, which therefore outlives its removal from the tree.
 */
#include "engine/MemoryRegistry.h"
#include <QtEndian>

MemoryRegistryBackend::MemoryRegistryBackend()
{
    for (RegKey root : RootKeys) {
        auto node = std::make_shared<Node>();
        node->name = Reg::RootName(root);
        m_roots[root] = node;
    }
}

MemoryRegistryBackend::Node *MemoryRegistryBackend::rootNode(RegKey root) const
{
    auto it = m_roots.find(root);
    return it == m_roots.end() ? nullptr : it->second.get();
}

RegKey MemoryRegistryBackend::rootOf(const Node *node) const
{
    // Only root nodes have no parent, so the climb ends at one; 0 means the node reached is not a
    // known root.
    while (node && node->parent)
        node = node->parent;
    for (const auto &[key, root] : m_roots)
        if (root.get() == node)
            return key;
    return 0;
}

QStringList MemoryRegistryBackend::namesOf(const Node *node)
{
    QStringList names;
    for (; node && node->parent; node = node->parent)
        names.prepend(node->name);
    return names;
}

QStringList MemoryRegistryBackend::split(const QString &sub)
{
    // Empty pieces are dropped, so "\A\\B" equals "A\B", and an empty path means the starting key
    // itself.
    QStringList parts;
    for (const QString &p : sub.split(QLatin1Char('\\')))
        if (!p.isEmpty())
            parts.append(p);
    return parts;
}

MemoryRegistryBackend::Node *MemoryRegistryBackend::resolve(RegKey key, quint32 *access) const
{
    // Predefined roots need no opening and carry full access; every other key must be in
    // m_handles.
    if (Reg::IsPredefined(key)) {
        if (access)
            *access = Reg::KeyAllAccess;
        return rootNode(key);
    }
    auto it = m_handles.find(key);
    // A handle to a deleted key stays in the table but fails here, even if a key of the same name
    // is created later, since that one is a new node.
    if (it == m_handles.end() || it->second.node->deleted)
        return nullptr;
    if (access)
        *access = it->second.access;
    return it->second.node.get();
}

std::shared_ptr<MemoryRegistryBackend::Node> MemoryRegistryBackend::sharedOf(Node *node) const
{
    // Finds the shared pointer that already owns the node: in m_roots for a root, in the parent's
    // map for the others. Making a new one from the raw pointer would give the node two owners and
    // free it twice.
    if (!node->parent)
        for (const auto &[key, root] : m_roots)
            if (root.get() == node)
                return root;
    return node->parent ? node->parent->children.value(node->name.toLower()) : nullptr;
}

MemoryRegistryBackend::Node *MemoryRegistryBackend::nodeAt(RegKey root, const QString &path, bool create)
{
    Node *node = rootNode(root);
    for (const QString &part : split(path)) {
        if (!node)
            return nullptr;
        auto child = node->children.value(part.toLower());
        if (!child) {
            if (!create)
                return nullptr;
            child = std::make_shared<Node>();
            child->name = part;
            child->parent = node;
            node->children.insert(part.toLower(), child);
        }
        node = child.get();
    }
    return node;
}

bool MemoryRegistryBackend::openKey(RegKey parent, const QString &sub, quint32 access, RegKey &out)
{
    Node *node = resolve(parent);
    for (const QString &part : split(sub)) {
        if (!node)
            return false;
        node = node->children.value(part.toLower()).get();
    }
    if (!node)
        return false;
    // The requested access is only recorded here; setValue, deleteValue and createKey test it
    // later.
    out = m_next++;
    m_handles[out] = Handle{sharedOf(node), access};
    return true;
}

bool MemoryRegistryBackend::createKey(RegKey parent, const QString &sub, quint32 access, RegKey &out)
{
    quint32 parentAccess = 0;
    Node *node = resolve(parent, &parentAccess);
    if (!node)
        return false;
    const QStringList parts = split(sub);
    // A trial walk that changes nothing, so a refused name or missing right cannot leave half a
    // path behind. With only A present, "A\B\C" loses the probe at B, and creates stays true from
    // there on. When every piece exists, no right to create is needed and the call just opens the
    // key.
    bool creates = false;
    Node *probe = node;
    for (const QString &part : parts) {
        if (!acceptsName(part))
            return false;
        probe = probe ? probe->children.value(part.toLower()).get() : nullptr;
        creates = creates || !probe;
    }
    if (creates && (!(parentAccess & Reg::KeyCreateSubKey) || !canChange(rootOf(node))))
        return false;
    for (const QString &part : parts) {
        auto child = node->children.value(part.toLower());
        if (!child) {
            child = std::make_shared<Node>();
            child->name = part;
            child->parent = node;
            node->children.insert(part.toLower(), child);
        }
        node = child.get();
    }
    out = m_next++;
    m_handles[out] = Handle{sharedOf(node), access};
    return true;
}

void MemoryRegistryBackend::closeKey(RegKey key) { m_handles.erase(key); }

void MemoryRegistryBackend::flushKey(RegKey) {}

bool MemoryRegistryBackend::deleteKey(RegKey parent, const QString &sub)
{
    Node *node = resolve(parent);
    for (const QString &part : split(sub)) {
        if (!node)
            return false;
        node = node->children.value(part.toLower()).get();
    }
    // Roots and keys with subkeys are refused; values do not hold a key back and go with it. An
    // empty sub deletes the key behind the handle itself.
    if (!node || !node->parent || !node->children.isEmpty() || !canChange(rootOf(node)))
        return false;
    // The order matters: the hook runs while the node is still in the tree, and the flag is set
    // before the map lets go, because that may free the node when no handle holds it.
    keyRemoved(node);
    node->deleted = true;
    node->parent->children.remove(node->name.toLower());
    return true;
}

bool MemoryRegistryBackend::deleteValue(RegKey key, const QString &name)
{
    quint32 access = 0;
    Node *node = resolve(key, &access);
    if (!node || !(access & Reg::KeySetValue) || !canChange(rootOf(node)))
        return false;
    for (int i = 0; i < node->values.size(); ++i)
        if (node->values[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            // Reported before removal, as the name passed is the stored one, in its original case,
            // and removeAt destroys it.
            valueRemoved(node, node->values[i].name);
            node->values.removeAt(i);
            return true;
        }
    return false;
}

bool MemoryRegistryBackend::queryInfo(RegKey key, RegKeyInfo &info)
{
    Node *node = resolve(key);
    if (!node)
        return false;
    info = RegKeyInfo();
    info.subKeys = int(node->children.size());
    // Name lengths count UTF-16 units without a terminator; data lengths count bytes.
    for (const auto &c : node->children)
        info.maxSubKeyLen = std::max(info.maxSubKeyLen, int(c->name.size()));
    info.values = int(node->values.size());
    for (const Value &v : node->values) {
        info.maxValueNameLen = std::max(info.maxValueNameLen, int(v.name.size()));
        info.maxDataLen = std::max(info.maxDataLen, int(v.data.size()));
    }
    return true;
}

bool MemoryRegistryBackend::enumKey(RegKey key, int index, QString &name)
{
    Node *node = resolve(key);
    if (!node || index < 0 || index >= node->children.size())
        return false;
    // Subkeys come in order of their lower-case names. Deleting one moves the later ones down by
    // one index, so a loop that deletes while counting upwards would skip keys.
    name = std::next(node->children.cbegin(), index).value()->name;
    return true;
}

bool MemoryRegistryBackend::enumValue(RegKey key, int index, QString &name)
{
    Node *node = resolve(key);
    if (!node || index < 0 || index >= node->values.size())
        return false;
    name = node->values[index].name;
    return true;
}

bool MemoryRegistryBackend::queryValue(RegKey key, const QString &name, quint32 &type, QByteArray &data)
{
    Node *node = resolve(key);
    if (!node)
        return false;
    for (const Value &v : node->values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            type = v.type;
            data = v.data;
            return true;
        }
    return false;
}

bool MemoryRegistryBackend::setValue(RegKey key, const QString &name, quint32 type, const QByteArray &data)
{
    quint32 access = 0;
    Node *node = resolve(key, &access);
    if (!node || !(access & Reg::KeySetValue) || !acceptsName(name) || !canChange(rootOf(node)))
        return false;
    for (Value &v : node->values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            // An existing value keeps the spelling of its name; only type and data change. The
            // hook runs after the change and sees the new content.
            v.type = type;
            v.data = data;
            valueSet(node, v);
            return true;
        }
    node->values.append(Value{name, type, data});
    valueSet(node, node->values.last());
    return true;
}

void MemoryRegistryBackend::putKey(RegKey root, const QString &path) { nodeAt(root, path, true); }

void MemoryRegistryBackend::putString(RegKey root, const QString &path, const QString &name, const QString &text)
{
    Node *node = nodeAt(root, path, true);
    for (Value &v : node->values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            // Replaces the whole value, so unlike setValue the name also takes the new spelling.
            v = Value{name, Reg::TypeSz, RegStringData(text)};
            return;
        }
    node->values.append(Value{name, Reg::TypeSz, RegStringData(text)});
}

void MemoryRegistryBackend::putNumber(RegKey root, const QString &path, const QString &name, quint32 value)
{
    Node *node = nodeAt(root, path, true);
    for (Value &v : node->values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            v = Value{name, Reg::TypeDword, RegNumberData(value)};
            return;
        }
    node->values.append(Value{name, Reg::TypeDword, RegNumberData(value)});
}

bool MemoryRegistryBackend::keyExists(RegKey root, const QString &path) const
{
    // The cast only reaches the shared walker; with create false it adds no node.
    return const_cast<MemoryRegistryBackend *>(this)->nodeAt(root, path, false) != nullptr;
}

bool MemoryRegistryBackend::valueExists(RegKey root, const QString &path, const QString &name) const
{
    const Node *node = const_cast<MemoryRegistryBackend *>(this)->nodeAt(root, path, false);
    if (node)
        for (const Value &v : node->values)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

qint64 MemoryRegistryBackend::numberAt(RegKey root, const QString &path, const QString &name) const
{
    const Node *node = const_cast<MemoryRegistryBackend *>(this)->nodeAt(root, path, false);
    if (node)
        for (const Value &v : node->values)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0 && v.type == Reg::TypeDword && v.data.size() == 4)
                return qFromLittleEndian<quint32>(v.data.constData());
    return -1;
}
