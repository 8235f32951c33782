#include "subjects/TableFileDialogs.h"
#include "core/FileFilter.h"
#include "core/Messages.h"
#include "core/Services.h"
#include <QAbstractItemView>
#include <QChildEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

// Refuses ';' on top of whatever the editor already checks.
class NoSeparatorValidator : public QValidator {
public:
    NoSeparatorValidator(const QValidator *inner, QObject *parent) : QValidator(parent), m_inner(inner) {}
    State validate(QString &input, int &pos) const override
    {
        if (input.contains(QLatin1Char(';')))
            return Invalid;
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }

private:
    QPointer<const QValidator> m_inner;
};

class SeparatorGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            QList<QLineEdit *> edits = child->findChildren<QLineEdit *>();
            if (auto *l = qobject_cast<QLineEdit *>(child))
                edits << l;
            for (QLineEdit *l : edits)
                if (!dynamic_cast<const NoSeparatorValidator *>(l->validator()))
                    l->setValidator(new NoSeparatorValidator(l->validator(), l));
        }
        return QObject::eventFilter(watched, event);
    }
};

QString dialogExt(const QString &defaultExt)
{
    QString e = defaultExt;
    while (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return e;
}

} // namespace

void SaveTableToFile(MemTable &table, const QString &defaultExt, const QString &filter)
{
    const QString file = dialogService().getSaveFileName(messageOwnerWindow(), QString(), QString(),
                                                         QtFileFilter(filter), dialogExt(defaultExt));
    if (file.isEmpty())
        return;
    const QString error = SaveTableFile(table, file);
    if (!error.isEmpty()) {
        // A pending record the table refused has been explained by the table itself.
        if (!table.isEditing())
            ShowTaskMessage(error, mkErrore);
        return;
    }
    ShowNotice(QStringLiteral("Gli importi sono stati salvati"));
}

void LoadTableFromFile(MemTable &table, const QString &defaultExt, const QString &filter)
{
    // a name typed without its extension gets the default one
    const QString file = dialogService().getOpenFileNameWithSuffix(messageOwnerWindow(), QString(), QString(),
                                                                   QtFileFilter(filter), dialogExt(defaultExt));
    if (file.isEmpty())
        return;
    const QString error = LoadTableFile(table, file);
    if (!error.isEmpty())
        ShowTaskMessage(error, mkErrore);
}

void RefuseSeparatorInEditors(QAbstractItemView *view)
{
    view->viewport()->installEventFilter(new SeparatorGuard(view));
}
