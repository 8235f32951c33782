#pragma once
#include "docs/ReportTemplate.h"
#include <QList>
#include <QObject>
#include <QStringList>

class Report;

// One prepared page: the layout of its template page and a snapshot of every text and
// visibility taken when it was prepared. Later changes to the report do not reach it.
class PreparedPage {
public:
    const QString &name() const { return m_layout->name; }
    QSizeF sizeMm() const { return m_layout->sizeMm; }
    int objectCount() const { return int(m_layout->objects.size()); }
    const ReportObjectDef &object(int index) const { return m_layout->objects.at(index); }
    const QString &objectText(int index) const { return m_texts.at(index); }
    bool isObjectVisible(int index) const { return m_visible.at(index); }

    // By name, ASCII case ignored: -1 / empty / false for a name the page lacks.
    int indexOf(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    QString text(const QString &name) const;
    bool isVisible(const QString &name) const;

private:
    friend class Report;
    std::shared_ptr<const ReportPageLayout> m_layout;
    QStringList m_texts;
    QList<bool> m_visible;
};

// The prepared pages of a report, in order.
class PreparedDocument {
public:
    int pageCount() const { return int(m_pages.size()); }
    const PreparedPage &page(int index) const { return m_pages.at(index); }
    const QList<PreparedPage> &pages() const { return m_pages; }
    bool isEmpty() const { return m_pages.isEmpty(); }
    void clear() { m_pages.clear(); }
    void append(const PreparedPage &page) { m_pages.append(page); }
    void append(const PreparedDocument &other) { m_pages.append(other.m_pages); }

private:
    QList<PreparedPage> m_pages;
};

// A handle on one object of a loaded report; invalid when the name was not found. Valid
// until the report is cleared or loaded again.
class ReportObjectRef {
public:
    ReportObjectRef() = default;
    explicit operator bool() const { return m_report != nullptr; }
    int pageIndex() const { return m_page; }
    ReportObjectKind kind() const;
    const QString &name() const;
    // The object as designed (position, size, pitch), for callers that fit a text to its box.
    const ReportObjectDef &definition() const;
    QString text() const;
    // Texts only; any other kind throws ReportError (a template that does not match its form).
    void setText(const QString &text) const;
    bool isVisible() const;
    void setVisible(bool visible) const;

private:
    friend class Report;
    ReportObjectRef(Report *report, int page, int index) : m_report(report), m_page(page), m_index(index) {}
    Report *m_report = nullptr;
    int m_page = -1;
    int m_index = -1;
};

// A report: a loaded template whose texts, object visibility and page visibility the
// program sets, and the pages prepared from it.
class Report : public QObject {
    Q_OBJECT
public:
    // How printing places the pages: 1:1 on the sheet, or scaled to fit an A4 sheet.
    enum class PrintScaling { ActualSize, FitToA4 };
    enum class PrepareMode { Replace, Append };

    explicit Report(QObject *parent = nullptr);

    // Forgets the template and the prepared pages.
    void clear();
    // Clears, then loads; a missing, unreadable or malformed file throws ReportLoadError and
    // leaves the report cleared.
    void loadFromFile(const QString &path);
    void loadFromData(const QByteArray &xml, const QString &baseDir = QString());
    void setTemplate(const ReportTemplate &t);
    bool isLoaded() const { return !m_pages.isEmpty(); }
    const QString &fileName() const { return m_fileName; }

    int pageCount() const { return int(m_pages.size()); }
    QString pageName(int index) const;
    bool isPageVisible(int index) const;
    // False (and nothing changes) for an index outside the page list.
    bool setPageVisible(int index, bool visible);

    // Looks the name up on every page, ASCII letter case ignored.
    ReportObjectRef findObject(const QString &name);
    // Sets the text of a text object: false when the template lacks the name; throws
    // ReportError when the object is not a text.
    bool setText(const QString &name, const QString &text);
    // Any object kind; false when the template lacks the name.
    bool setObjectVisible(const QString &name, bool visible);
    QString text(const QString &name) const;

    // Appends one prepared page per visible template page, each a snapshot; Replace first
    // drops the pages prepared before. Answers the number of pages added. Throws
    // ReportError when no template is loaded.
    int prepare(PrepareMode mode = PrepareMode::Replace);
    PreparedDocument &prepared() { return m_prepared; }
    const PreparedDocument &prepared() const { return m_prepared; }

    PrintScaling printScaling() const { return m_scaling; }
    void setPrintScaling(PrintScaling s) { m_scaling = s; }

private:
    friend class ReportObjectRef;
    struct PageState {
        std::shared_ptr<const ReportPageLayout> layout;
        bool visible = true;
        QStringList texts;
        QList<bool> shown;
    };
    QList<PageState> m_pages;
    QHash<QString, QPair<int, int>> m_names; // folded name -> page, object
    PreparedDocument m_prepared;
    QString m_fileName;
    PrintScaling m_scaling = PrintScaling::ActualSize;
};
