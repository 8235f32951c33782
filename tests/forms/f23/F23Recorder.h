#pragma once
#include "docs/TBaseDocManager.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace f23test {

// A document manager that keeps every field write in order.
class FieldRecorder : public DocManager {
public:
    explicit FieldRecorder(QList<QPair<QString, QString>> &log) : m_log(log) {}
    void SelectField(const QString &name) override { m_current = name; }
    void SetFieldValue(const QVariant &value) override { m_log.append({m_current, value.toString()}); }
    void AddRowField(const QString &) override {}
    void RefreshFields() override {}
    void RemoveEmptyRows() override {}
    void Save() override {}
    bool PrintPreview() override { return true; }
    void BringToFront() override {}
    void CloseDocument() override {}

private:
    QList<QPair<QString, QString>> &m_log;
    QString m_current;
};

// Puts the recorder behind every print until the object goes.
struct RecordingPrints {
    RecordingPrints()
    {
        setDocManagerFactory([this](const QString &, const QString &) -> std::unique_ptr<DocManager> {
            ++prints;
            return std::make_unique<FieldRecorder>(fields);
        });
    }
    ~RecordingPrints() { setDocManagerFactory({}); }
    QString value(const QString &name) const
    {
        for (const auto &f : fields)
            if (f.first == name)
                return f.second;
        return QStringLiteral("<non scritto>");
    }
    QList<QPair<QString, QString>> fields;
    int prints = 0;
};

} // namespace f23test
