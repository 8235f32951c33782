#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class FieldDocument;

// The office suites of the choice rgOffice: "Microsoft Office" fills .docx templates,
// "OpenOffice.org" fills .odt templates. Neither program is needed: the engine edits the
// files itself and the desktop opens the result.
enum DocumentEngineKind { deMicrosoftOffice = 0, deOpenOffice = 1 };

// Where the choice is kept and how it is asked for. The main window supplies rgOffice and
// its task dialog; until then the choice lives in memory and is never asked.
class DocumentEngineChoice {
public:
    virtual ~DocumentEngineChoice() = default;
    virtual int selected() const = 0; // 0, 1 or -1 when none
    virtual void select(int engine) = 0;
    virtual int ask() = 0; // 0, 1 or -1 when the question was closed unanswered
};
DocumentEngineChoice &documentEngineChoice();
void setDocumentEngineChoice(std::unique_ptr<DocumentEngineChoice> choice); // null restores the default

// The chosen engine; asks once when there is no choice and stores the answer. -1 when the
// user closed the question: nothing is stored and no document may be started.
int GetDocumentEngine();

// The operations the forms call on a document, in their calling order.
class DocManager {
public:
    virtual ~DocManager() = default;
    virtual void SelectField(const QString &name) = 0;
    virtual void SetFieldValue(const QVariant &value) = 0;
    virtual void AddRowField(const QString &name) = 0;
    virtual void RefreshFields() = 0;
    virtual void RemoveEmptyRows() = 0;
    virtual void Save() = 0;
    virtual bool PrintPreview() = 0;
    virtual void BringToFront() = 0;
    virtual void CloseDocument() = 0;
};

// Fills a copy of a template of the "docs" folder. The copy is DocsDir()/TEMP/<DocName>
// with the engine's extension; it is loaded into memory, edited there, and written back
// (to a temporary name, then renamed) by Save. Errors: DocumentAbort from the constructor
// (after which the engine's message is shown by the caller), DocumentError from the rest.
class TBaseDocManager : public DocManager {
public:
    TBaseDocManager(const QString &templateName, const QString &docName);
    ~TBaseDocManager() override;

    void SelectField(const QString &name) override;
    // .docx: an empty text is written as one blank (Word keeps no empty variable) and a
    // variable the template lacks is an error. .odt: the text as it is; a missing field is ignored.
    void SetFieldValue(const QVariant &value) override;
    void AddRowField(const QString &name) override;
    void RefreshFields() override;
    void RemoveEmptyRows() override;
    void Save() override;
    // Saves and opens the copy with the desktop's handler (its print preview is the reader's).
    // When nothing opens it the user is told where the saved copy is; that is no error.
    bool PrintPreview() override;
    void BringToFront() override;
    void CloseDocument() override;

    int engine() const { return m_engine; }
    const QString &copyPath() const { return m_copyPath; }
    const QStringList &rowFields() const { return RowFields; }
    // True when some registered field name occurs in s (case-sensitive substring).
    bool IsRowField(const QString &s) const;

    static QString TemplateExtension(int engine);
    // Copies DocsDir()/TemplateName + ext to DocsDir()/TEMP/DocName + ext and answers the
    // copy's path; throws DocumentAbort with the reason.
    static QString CopyTemplate(int engine, const QString &templateName, const QString &docName,
                                QByteArray *copied = nullptr);
    // LibreOffice's lock file beside a document it has open.
    static QString LockFilePath(const QString &documentPath);

private:
    void ShowDocumentWindow();
    FieldDocument &document();

    int m_engine = -1;
    QStringList RowFields;
    QString m_copyPath;
    QString m_currentField;
    std::unique_ptr<FieldDocument> m_document;
    bool m_shown = false;
};

// How the forms create their manager; tests put a recording one in its place.
using DocManagerFactory =
    std::function<std::unique_ptr<DocManager>(const QString &templateName, const QString &docName)>;
void setDocManagerFactory(DocManagerFactory factory); // empty restores TBaseDocManager
std::unique_ptr<DocManager> CreateDocManager(const QString &templateName, const QString &docName);
