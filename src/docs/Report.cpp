#include "docs/Report.h"

int PreparedPage::indexOf(const QString &name) const
{
    return m_layout ? m_layout->byName.value(AsciiFolded(name), -1) : -1;
}

QString PreparedPage::text(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QString() : m_texts.at(i);
}

bool PreparedPage::isVisible(const QString &name) const
{
    const int i = indexOf(name);
    return i >= 0 && m_visible.at(i);
}

ReportObjectKind ReportObjectRef::kind() const { return m_report->m_pages.at(m_page).layout->objects.at(m_index).kind; }

const QString &ReportObjectRef::name() const { return m_report->m_pages.at(m_page).layout->objects.at(m_index).name; }

const ReportObjectDef &ReportObjectRef::definition() const
{
    return m_report->m_pages.at(m_page).layout->objects.at(m_index);
}

QString ReportObjectRef::text() const { return m_report->m_pages.at(m_page).texts.at(m_index); }

void ReportObjectRef::setText(const QString &text) const
{
    if (kind() != ReportObjectKind::Text)
        throw ReportError(QStringLiteral("L'oggetto %1 del modello di stampa non è un testo").arg(name()));
    m_report->m_pages[m_page].texts[m_index] = text;
}

bool ReportObjectRef::isVisible() const { return m_report->m_pages.at(m_page).shown.at(m_index); }

void ReportObjectRef::setVisible(bool visible) const { m_report->m_pages[m_page].shown[m_index] = visible; }

Report::Report(QObject *parent) : QObject(parent) {}

void Report::clear()
{
    m_pages.clear();
    m_names.clear();
    m_prepared.clear();
    m_fileName.clear();
}

void Report::loadFromFile(const QString &path)
{
    clear();
    setTemplate(LoadReportTemplateFile(path));
    m_fileName = path;
}

void Report::loadFromData(const QByteArray &xml, const QString &baseDir)
{
    clear();
    setTemplate(ParseReportTemplate(xml, baseDir));
}

void Report::setTemplate(const ReportTemplate &t)
{
    clear();
    for (const auto &layout : t.pages) {
        PageState s;
        s.layout = layout;
        s.visible = layout->visible;
        s.texts.reserve(layout->objects.size());
        s.shown.reserve(layout->objects.size());
        for (const ReportObjectDef &o : layout->objects) {
            s.texts.append(o.text);
            s.shown.append(o.visible);
        }
        const int page = int(m_pages.size());
        for (auto it = layout->byName.cbegin(); it != layout->byName.cend(); ++it)
            m_names.insert(it.key(), qMakePair(page, it.value()));
        m_pages.append(std::move(s));
    }
}

QString Report::pageName(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).layout->name : QString();
}

bool Report::isPageVisible(int index) const
{
    return index >= 0 && index < m_pages.size() && m_pages.at(index).visible;
}

bool Report::setPageVisible(int index, bool visible)
{
    if (index < 0 || index >= m_pages.size())
        return false;
    m_pages[index].visible = visible;
    return true;
}

ReportObjectRef Report::findObject(const QString &name)
{
    const auto it = m_names.constFind(AsciiFolded(name));
    if (it == m_names.cend())
        return {};
    return ReportObjectRef(this, it->first, it->second);
}

bool Report::setText(const QString &name, const QString &text)
{
    const ReportObjectRef o = findObject(name);
    if (!o)
        return false;
    o.setText(text);
    return true;
}

bool Report::setObjectVisible(const QString &name, bool visible)
{
    const ReportObjectRef o = findObject(name);
    if (!o)
        return false;
    o.setVisible(visible);
    return true;
}

QString Report::text(const QString &name) const
{
    const auto it = m_names.constFind(AsciiFolded(name));
    return it == m_names.cend() ? QString() : m_pages.at(it->first).texts.at(it->second);
}

int Report::prepare(PrepareMode mode)
{
    if (m_pages.isEmpty())
        throw ReportError(QStringLiteral("Nessun modello di stampa caricato"));
    if (mode == PrepareMode::Replace)
        m_prepared.clear();
    int added = 0;
    for (const PageState &s : std::as_const(m_pages)) {
        if (!s.visible)
            continue;
        PreparedPage p;
        p.m_layout = s.layout;
        // implicitly shared lists: the report's next change detaches its own copy
        p.m_texts = s.texts;
        p.m_visible = s.shown;
        m_prepared.append(p);
        ++added;
    }
    return added;
}
