#pragma once
#include "docs/DocumentError.h"
#include "docs/TBaseDocManager.h"
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

namespace formstest {

// A document manager that records every field write and step in order; it can fail at a
// chosen field or step. install() puts it behind CreateDocManager until the recorder goes.
class DocRecorder {
public:
    struct Entry {
        QString name, value;
    };
    QList<Entry> fields; // as written, in order
    QStringList steps;   // "AddRowField x", "RefreshFields", ...
    QStringList created; // "template/document"
    QString failAt;      // a field or step name that throws DocumentError

    DocRecorder() { install(); }
    ~DocRecorder() { setDocManagerFactory({}); }
    void install()
    {
        setDocManagerFactory([this](const QString &t, const QString &d) -> std::unique_ptr<DocManager> {
            created << t + QLatin1Char('/') + d;
            return std::make_unique<Manager>(*this);
        });
    }
    // The value last written to a field, or "<non scritto>".
    QString value(const QString &name) const
    {
        for (auto it = fields.crbegin(); it != fields.crend(); ++it)
            if (it->name == name)
                return it->value;
        return QStringLiteral("<non scritto>");
    }
    // A manager that records here without going through CreateDocManager.
    std::unique_ptr<DocManager> manager() { return std::make_unique<Manager>(*this); }
    void clear()
    {
        fields.clear();
        steps.clear();
    }
    QStringList names() const
    {
        QStringList n;
        for (const Entry &e : fields)
            n << e.name;
        return n;
    }

private:
    class Manager : public DocManager {
    public:
        explicit Manager(DocRecorder &r) : m_r(r) {}
        void SelectField(const QString &name) override { m_current = name; }
        void SetFieldValue(const QVariant &value) override
        {
            if (m_current == m_r.failAt)
                throw DocumentError(QStringLiteral("campo rifiutato"));
            m_r.fields.append({m_current, value.toString()});
        }
        void AddRowField(const QString &name) override { step(QStringLiteral("AddRowField ") + name); }
        void RefreshFields() override { step(QStringLiteral("RefreshFields")); }
        void RemoveEmptyRows() override { step(QStringLiteral("RemoveEmptyRows")); }
        void Save() override { step(QStringLiteral("Save")); }
        bool PrintPreview() override
        {
            step(QStringLiteral("PrintPreview"));
            return true;
        }
        void BringToFront() override { step(QStringLiteral("BringToFront")); }
        void CloseDocument() override { m_r.steps << QStringLiteral("CloseDocument"); }

    private:
        void step(const QString &s)
        {
            if (s == m_r.failAt)
                throw DocumentError(QStringLiteral("passo rifiutato"));
            m_r.steps << s;
        }
        DocRecorder &m_r;
        QString m_current;
    };
};

} // namespace formstest
