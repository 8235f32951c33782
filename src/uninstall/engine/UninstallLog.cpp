#include "engine/UninstallLog.h"
#include "engine/OwnFile.h"
#include <QStringDecoder>

bool UninstallLog::load(const QString &fileName)
{
    m_tooLarge = false;
    QByteArray bytes;
    switch (ReadOwnFile(fileName, kMaxBytes, bytes)) {
    case OwnFile::Regular:
        break;
    case OwnFile::TooLarge:
        m_tooLarge = true;
        return false;
    case OwnFile::Missing:
    case OwnFile::NotRegular:
    case OwnFile::Unreadable:
        return false;
    }
    parse(decode(bytes));
    return true;
}

QString UninstallLog::decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

void UninstallLog::parse(const QString &text)
{
    m_sections.clear();
    m_byName.clear();
    m_badLines.clear();
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // A broken header must not let its lines fall into the previous section.
            current = nullptr;
            if (!line.endsWith(QLatin1Char(']'))) {
                m_badLines.append(i + 1);
                continue;
            }
            const QString name = line.mid(1, line.size() - 2).trimmed();
            if (name.isEmpty()) {
                m_badLines.append(i + 1);
                continue;
            }
            const QString folded = name.toCaseFolded();
            auto it = m_byName.constFind(folded);
            if (it == m_byName.cend()) {
                it = m_byName.insert(folded, m_sections.size());
                m_sections.append(Section{name, {}, {}});
            }
            current = &m_sections[*it];
            continue;
        }
        if (!current) {
            m_badLines.append(i + 1);
            continue;
        }
        // A line without "=" is a key without value, as the installer's INI routines read it.
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        if (key.isEmpty()) {
            m_badLines.append(i + 1);
            continue;
        }
        const QString folded = key.toCaseFolded();
        if (!current->byKey.contains(folded)) {
            current->byKey.insert(folded, current->entries.size());
            current->entries.append(Entry{key, value});
        }
    }
}

const UninstallLog::Section *UninstallLog::find(const QString &section) const
{
    const auto it = m_byName.constFind(section.toCaseFolded());
    return it == m_byName.cend() ? nullptr : &m_sections[*it];
}

bool UninstallLog::hasSection(const QString &section) const { return find(section) != nullptr; }

QStringList UninstallLog::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            out.append(e.key);
    return out;
}

QList<UninstallLog::Entry> UninstallLog::entries(const QString &section) const
{
    const Section *s = find(section);
    return s ? s->entries : QList<Entry>();
}

QString UninstallLog::value(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = find(section))
        if (const auto it = s->byKey.constFind(key.toCaseFolded()); it != s->byKey.cend())
            return s->entries[*it].value;
    return def;
}

int UninstallLog::intValue(const QString &section, const QString &key, int def) const
{
    int v = 0;
    return ParseLogInteger(value(section, key), v) ? v : def;
}

bool ParseLogInteger(const QString &text, int &out)
{
    QString t = text.trimmed();
    bool ok = false;
    qlonglong v = 0;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-'))) {
        neg = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t[0].isDigit())
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return false;
    if (neg)
        v = -v;
    // 32-bit signed like the installer's integers; hex up to 0xFFFFFFFF wraps.
    if (v < -2147483648LL || v > 4294967295LL)
        return false;
    out = static_cast<int>(static_cast<quint32>(v));
    return true;
}
