#include "docs/TBaseDocManager.h"
#include "core/AppPaths.h"
#include "core/Opening.h"
#include "docs/DocumentError.h"
#include "docs/FieldDocument.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

namespace {

class MemoryEngineChoice : public DocumentEngineChoice {
public:
    int selected() const override { return m_engine; }
    void select(int engine) override { m_engine = engine; }
    int ask() override { return -1; }

private:
    int m_engine = -1;
};

std::unique_ptr<DocumentEngineChoice> &choiceSlot()
{
    static std::unique_ptr<DocumentEngineChoice> c = std::make_unique<MemoryEngineChoice>();
    return c;
}

DocManagerFactory &factorySlot()
{
    static DocManagerFactory f;
    return f;
}

QString quoted(const QString &path) { return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'); }

// Writes the whole file under a temporary name beside it and renames it over the target,
// so a failure never leaves a half-written document. (No flush to disk: the copy is a
// working file that the next print writes again.)
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    auto failed = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!tmp.open() || tmp.write(bytes) != bytes.size() || !tmp.flush())
        return failed(tmp.errorString());
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(tmp.fileName()).toStdString(), QFile::encodeName(path).toStdString(), ec);
    if (ec)
        return failed(QString::fromLocal8Bit(ec.message().c_str()));
    tmp.setAutoRemove(false); // renamed: nothing left to remove
    return true;
}

} // namespace

DocumentEngineChoice &documentEngineChoice() { return *choiceSlot(); }

void setDocumentEngineChoice(std::unique_ptr<DocumentEngineChoice> choice)
{
    choiceSlot() = choice ? std::move(choice) : std::make_unique<MemoryEngineChoice>();
}

int GetDocumentEngine()
{
    DocumentEngineChoice &c = documentEngineChoice();
    const int selected = c.selected();
    if (selected == deMicrosoftOffice || selected == deOpenOffice)
        return selected;
    const int answer = c.ask();
    if (answer != deMicrosoftOffice && answer != deOpenOffice)
        return -1;
    c.select(answer);
    return answer;
}

void setDocManagerFactory(DocManagerFactory factory) { factorySlot() = std::move(factory); }

std::unique_ptr<DocManager> CreateDocManager(const QString &templateName, const QString &docName)
{
    if (factorySlot())
        return factorySlot()(templateName, docName);
    return std::make_unique<TBaseDocManager>(templateName, docName);
}

QString TBaseDocManager::TemplateExtension(int engine)
{
    return engine == deMicrosoftOffice ? QStringLiteral(".docx") : QStringLiteral(".odt");
}

QString TBaseDocManager::LockFilePath(const QString &documentPath)
{
    const QFileInfo fi(documentPath);
    return fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + QLatin1Char('#');
}

QString TBaseDocManager::CopyTemplate(int engine, const QString &templateName, const QString &docName,
                                      QByteArray *copied)
{
    const QString ext = TemplateExtension(engine);
    const QString folder = DocsDir() + QStringLiteral("TEMP");
    const QString source = DocsDir() + templateName + ext;
    const QString target = folder + QLatin1Char('/') + docName + ext;

    QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir())
        throw DocumentAbort(QStringLiteral("Impossibile creare la directory ") + quoted(folder) +
                            QStringLiteral(". Assicuratevi di aver i diritti di scrittura su quel percorso."));
    if (!QFileInfo(source).isFile())
        throw DocumentAbort(QStringLiteral("Il modello ") + quoted(source) + QStringLiteral(" non è stato trovato."));

    const QString busy = QStringLiteral("Il documento \"") + templateName.toUpper() +
                         QStringLiteral("\" risulta già aperto da Word o bloccato da un altra applicazione.\r\n") +
                         QStringLiteral("Impossibile copiare il file ") + quoted(source) + QStringLiteral(" su ") +
                         quoted(target) + QLatin1Char('.');
    // Linux lets a file be replaced while an office program has it open; LibreOffice's lock
    // file tells that it has, and overwriting it would lose the user's open document.
    if (QFileInfo::exists(LockFilePath(target)))
        throw DocumentAbort(busy);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw DocumentAbort(busy);
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || !writeWhole(target, bytes, nullptr))
        throw DocumentAbort(busy);
    if (copied)
        *copied = bytes; // the copy's bytes, without reading it again
    return target;
}

TBaseDocManager::TBaseDocManager(const QString &templateName, const QString &docName)
{
    m_engine = GetDocumentEngine();
    if (m_engine < 0)
        throw DocumentAbort(QString(), true);
    QByteArray bytes;
    m_copyPath = CopyTemplate(m_engine, templateName, docName, &bytes);
    try {
        m_document =
            FieldDocument::open(m_engine == deMicrosoftOffice ? FieldDocument::Docx : FieldDocument::Odt, bytes);
    } catch (const DocumentError &e) {
        throw DocumentAbort(QStringLiteral("Impossibile aprire il documento ") + quoted(m_copyPath) +
                            QStringLiteral(":\r\n") + e.text());
    }
}

TBaseDocManager::~TBaseDocManager() = default;

FieldDocument &TBaseDocManager::document()
{
    if (!m_document)
        throw DocumentError(QStringLiteral("Il documento è stato chiuso."));
    return *m_document;
}

void TBaseDocManager::SelectField(const QString &name) { m_currentField = name; }

void TBaseDocManager::SetFieldValue(const QVariant &value)
{
    QString text = value.toString();
    if (m_engine == deMicrosoftOffice) {
        if (text.isEmpty())
            text = QStringLiteral(" ");
        if (!document().setField(m_currentField, text))
            throw DocumentError(QStringLiteral("La variabile \"%1\" non esiste nel documento.").arg(m_currentField));
    } else {
        document().setField(m_currentField, text);
    }
}

void TBaseDocManager::AddRowField(const QString &name) { RowFields.append(name); }

bool TBaseDocManager::IsRowField(const QString &s) const
{
    for (const QString &f : RowFields)
        if (s.contains(f))
            return true;
    return false;
}

void TBaseDocManager::RefreshFields() { document().refresh(); }

void TBaseDocManager::RemoveEmptyRows()
{
    if (RowFields.isEmpty() || !m_document)
        return;
    m_document->removeRows(RowFields);
    if (m_engine == deOpenOffice) {
        // A registered field outside the removed rows shows a blank.
        for (const QString &name : std::as_const(RowFields))
            m_document->setField(name, QStringLiteral(" "));
    }
}

void TBaseDocManager::Save()
{
    const QByteArray bytes = document().toBytes();
    QString error;
    if (!writeWhole(m_copyPath, bytes, &error))
        throw DocumentError(QStringLiteral("Impossibile salvare il documento ") + quoted(m_copyPath) +
                            QStringLiteral(": ") + error);
}

void TBaseDocManager::ShowDocumentWindow()
{
    if (m_shown)
        return;
    // The copy is saved whatever happens here: when nothing opens it, the user is told where it
    // is and may open its folder.
    m_shown = OpenFileOrReport(m_copyPath, QStringLiteral("il documento compilato"));
}

bool TBaseDocManager::PrintPreview()
{
    Save();
    BringToFront();
    return true;
}

void TBaseDocManager::BringToFront() { ShowDocumentWindow(); }

void TBaseDocManager::CloseDocument()
{
    // Nothing is open outside: dropping the edits leaves the copy as it was last saved.
    m_document.reset();
}
