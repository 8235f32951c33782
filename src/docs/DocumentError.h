#pragma once
#include <QString>
#include <QStringList>
#include <stdexcept>

// A failure of the document engine; text() is an Italian (or the engine's) text that the
// caller shows inside its own message.
class DocumentError : public std::runtime_error {
public:
    explicit DocumentError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The engine gave up before a document was ready. engineMessage() is the engine's own
// message, shown to the user first; the caller then reports the abort ("Operation aborted")
// like any other failure. A cancelled abort (the user closed the office question) is silent.
class DocumentAbort : public DocumentError {
public:
    explicit DocumentAbort(const QString &engineMessage, bool cancelled = false)
        : DocumentError(QStringLiteral("Operation aborted")), m_engineMessage(engineMessage), m_cancelled(cancelled)
    {
    }
    const QString &engineMessage() const { return m_engineMessage; }
    bool cancelled() const { return m_cancelled; }

private:
    QString m_engineMessage;
    bool m_cancelled;
};

// Runs one document job and turns what it throws into the caller's messages: an abort's engine
// message first, then failed(text) reports the failure in the caller's words. Returns false when
// the user cancelled the job (nothing to say), true otherwise.
template <class Job, class Failed>
bool RunDocumentJob(QStringList &messages, Job &&job, Failed &&failed)
{
    try {
        job();
    } catch (const DocumentAbort &a) {
        if (a.cancelled())
            return false;
        if (!a.engineMessage().isEmpty())
            messages << a.engineMessage();
        failed(a.text());
    } catch (const DocumentError &e) {
        failed(e.text());
    } catch (const std::exception &e) {
        failed(QString::fromLocal8Bit(e.what()));
    }
    return true;
}
