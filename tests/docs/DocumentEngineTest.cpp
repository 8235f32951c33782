/*
 * Checks how the document engine fills .odt and .docx templates, from choosing the engine to the
 * saved copy. Small XML parts are zipped in memory and written to the documents folder. Building a
 * TBaseDocManager copies the template to TEMP and opens it; fields are then set, refreshed,
 * cleared of rows and saved, and the results are read back from the zip of that copy. The template
 * must be in place and the engine selected before the manager is built, because copy and opening
 * errors come out of its constructor as DocumentAbort. The engine choice is shared by the whole
 * process, so the fixture resets it around each test.
 */
#include "core/AppPaths.h"
#include "docs/DocumentEngineDialog.h"
#include "docs/DocumentError.h"
#include "docs/TBaseDocManager.h"
#include "docs/ZipPackage.h"
#include "platform/RadioGroup.h"
#include "support/Bounds.h"
#include "support/HeapGrowth.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The layout carries the cases the tests count on. "nome" is shown twice in the body, in the
// paragraph and in the last row of "Importi". "vuoto" is declared as a float of 3, so a leftover
// type or value shows up. "imposta" and "quota" share one row. "spese" appears in the paragraph as
// well as in the only row of table "Spese". That makes four rows in all, three in "Importi" and
// one in "Spese".
const char *kOdtContent = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:ooow="http://openoffice.org/2004/writer" office:version="1.3"><office:body><office:text>
<text:user-field-decls>
<text:user-field-decl office:value-type="string" office:string-value="x" text:name="nome"/>
<text:user-field-decl office:value-type="float" office:value="3" text:name="vuoto"/>
<text:user-field-decl office:value-type="string" office:string-value="" text:name="spese"/>
<text:user-field-decl office:value-type="string" office:string-value="" text:name="imposta"/>
<text:user-field-decl office:value-type="string" office:string-value="" text:name="quota"/>
</text:user-field-decls>
<text:p>Gentile<text:span> </text:span><text:user-field-get text:name="nome">nome</text:user-field-get>, vuoto: <text:user-field-get text:name="vuoto">3</text:user-field-get>; fuori: <text:user-field-get text:name="spese">spese</text:user-field-get></text:p>
<table:table table:name="Importi"><table:table-column/>
<table:table-row><table:table-cell><text:p>Canone</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p><text:user-field-get text:name="imposta">i</text:user-field-get></text:p></table:table-cell><table:table-cell><text:p><text:user-field-get text:name="quota">q</text:user-field-get></text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p>Rata <text:user-field-get text:name="nome">n</text:user-field-get></text:p></table:table-cell></table:table-row>
</table:table>
<table:table table:name="Spese"><table:table-row><table:table-cell><text:p><text:user-field-get text:name="spese">s</text:user-field-get></text:p></table:table-cell></table:table-row></table:table>
</office:text></office:body></office:document-content>)";

// The page header shows "nome" too, so a fill that stops at content.xml leaves the old text here.
const char *kOdtStyles = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:master-styles><style:master-page style:name="Standard"><style:header><text:p>Intestazione <text:user-field-get text:name="nome">nome</text:user-field-get></text:p></style:header></style:master-page></office:master-styles></office:document-styles>)";

// "Nome" is capitalised while the document's instructions write nome and "NOME", which exercises
// matching without regard to case. "spese_extra" contains "spese", which the row test needs.
const char *kDocxSettings = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:zoom w:percent="100"/><w:docVars><w:docVar w:name="Nome" w:val="x"/><w:docVar w:name="spese_extra" w:val="y"/><w:docVar w:name="imposta" w:val="z"/><w:docVar w:name="quota" w:val="q"/><w:docVar w:name="nuovo" w:val="n"/></w:docVars></w:settings>)";

// A simple field, a complex field whose result is split over two runs, a complex field
// with no result yet, a quoted name, and a table.
const char *kDocxDocument = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>
<w:p><w:r><w:t xml:space="preserve">Gentile </w:t></w:r><w:fldSimple w:instr=" DOCVARIABLE nome \* MERGEFORMAT "><w:r><w:rPr><w:b/></w:rPr><w:t>vecchio</w:t></w:r></w:fldSimple></w:p>
<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> DOCVARIABLE </w:instrText></w:r><w:r><w:instrText>"NOME"</w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>vec</w:t></w:r><w:r><w:t>chio</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t xml:space="preserve"> e </w:t></w:r><w:r><w:rPr><w:u w:val="single"/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>DOCVARIABLE nuovo</w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>
<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/></w:tblGrid>
<w:tr><w:tc><w:p><w:r><w:t>Canone</w:t></w:r></w:p></w:tc></w:tr>
<w:tr><w:tc><w:p><w:fldSimple w:instr=" DOCVARIABLE imposta "><w:r><w:t>i</w:t></w:r></w:fldSimple></w:p></w:tc><w:tc><w:p><w:fldSimple w:instr=" DOCVARIABLE quota "><w:r><w:t>q</w:t></w:r></w:fldSimple></w:p></w:tc></w:tr>
<w:tr><w:tc><w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> DOCVARIABLE spese_extra </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>s</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p></w:tc></w:tr>
<w:tr><w:tc><w:p><w:r><w:t>Rata</w:t></w:r></w:p></w:tc></w:tr>
</w:tbl><w:p/><w:sectPr/></w:body></w:document>)";

// Parts are handed to the package in list order. odtFixture gives "mimetype" last, yet the saved
// copy must start with it, so that position cannot come from this list.
QByteArray package(const QList<QPair<QString, QByteArray>> &parts)
{
    ZipPackage p;
    for (const auto &part : parts)
        p.setData(part.first, part.second);
    return p.toBytes();
}

// Only content.xml can be replaced; the other three parts stay fixed, so a refusal in a test that
// passes its own content comes from that part.
QByteArray odtFixture(const QByteArray &content = kOdtContent)
{
    return package({{QStringLiteral("META-INF/manifest.xml"), "<manifest/>"},
                    {QStringLiteral("content.xml"), content},
                    {QStringLiteral("styles.xml"), kOdtStyles},
                    {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"}});
}

QByteArray docxFixture()
{
    return package({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                    {QStringLiteral("word/document.xml"), kDocxDocument},
                    {QStringLiteral("word/settings.xml"), kDocxSettings}});
}

// Must run before open(), which already copies the template while building the manager. Calling it
// again under the same name replaces the earlier template, as the loops over several cases do.
void installTemplate(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(DocsDir());
    test::writeFile(DocsDir() + name, bytes);
}

// Namespace processing is on because the callers look up elements and attributes by namespace URI,
// which finds nothing in a document parsed without it. A parse error is recorded but does not stop
// the test, so the caller goes on with whatever the document holds.
QDomDocument parsed(const QByteArray &xml)
{
    QDomDocument d;
    EXPECT_TRUE(d.setContent(xml, true)) << xml.constData();
    return d;
}

// Texts of the elements with that local name whose attribute `attr` is `value`, in order.
// Read with QXmlStreamReader: Qt's DOM parser drops blank-only texts, which matter here.
QStringList textsOf(const QByteArray &xml, const QString &ns, const QString &local, const QString &attrNs,
                    const QString &attr, const QString &value)
{
    // The first operand of the condition advances the reader, and the later ones look at the
    // element it reached. readElementText then moves on to the matching end tag, so an element of
    // the same name nested inside a match adds to its text and is not listed by itself. A syntax
    // error also makes atEnd() true; the check after the loop tells it from a normal end.
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.namespaceUri() == ns && r.name() == local &&
            r.attributes().value(attrNs, attr) == value)
            out << r.readElementText(QXmlStreamReader::IncludeChildElements);
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

// Lookups go by these URIs and not by prefix, so they must match the xmlns values in the fixtures
// character for character.
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Resetting the engine choice on both sides keeps a test from inheriting the engine, or the radio
// group, that another one installed. After a reset documentEngineChoice() still gives an object,
// which open() relies on.
class DocumentEngineTest : public ::testing::Test {
protected:
    void SetUp() override { setDocumentEngineChoice(nullptr); }
    void TearDown() override { setDocumentEngineChoice(nullptr); }
    // The selection comes first because the constructor needs to know the engine: it decides
    // between the .odt and the .docx template. On a bad template the constructor throws, so the
    // caller gets no manager at all.
    std::unique_ptr<TBaseDocManager> open(int engine, const QString &name = QStringLiteral("prova"))
    {
        documentEngineChoice().select(engine);
        return std::make_unique<TBaseDocManager>(name, name);
    }
    // The value goes to the field selected last, so the two calls belong together. An unknown name
    // is ignored with deOpenOffice but raises DocumentError with deMicrosoftOffice.
    void set(DocManager &m, const QString &name, const QVariant &value)
    {
        m.SelectField(name);
        m.SetFieldValue(value);
    }
};

} // namespace

// Fills one awkward value and one empty one, then reads every place where they must have arrived:
// the declaration, the shown fields in the body and the header in styles.xml.
TEST_F(DocumentEngineTest, OdtValuesAreEscapedCachedEverywhereAndThePackageStaysValid)
{
    installTemplate(QStringLiteral("prova.odt"), odtFixture());
    auto m = open(deOpenOffice);
    // Each piece can break a different spot: & and < in text, the quotes inside an attribute, ]]>
    // in character data, the accented letters in the encoding. The tab must be written as a
    // character reference in the string-value attribute, since an XML reader turns a literal one
    // there into a space.
    const QString tricky = QStringLiteral("Rossi & <Figli> \"Srl\" ]]> àè\tfine");
    set(*m, QStringLiteral("nome"), tricky);
    set(*m, QStringLiteral("vuoto"), QString());           // an empty text stays empty here
    set(*m, QStringLiteral("manca"), QStringLiteral("x")); // a field the template lacks is ignored
    // Refreshing puts the values into the shown texts, and only then does Save() write the copy
    // that is read below.
    m->RefreshFields();
    m->Save();

    const QString copy = DocsDir() + QStringLiteral("TEMP/prova.odt");
    EXPECT_EQ(m->copyPath(), copy);
    const QByteArray raw = test::readFile(copy);
    // ODF: "mimetype" is the first entry, stored, with no extra field.
    ASSERT_GT(raw.size(), 38 + 39);
    // A ZIP local header takes 30 bytes and the entry name follows. With the 8 letters of
    // "mimetype" and no extra field the data begins at 38, and being stored it can be read there
    // as 39 plain bytes. The size check above keeps these reads inside the array.
    EXPECT_EQ(raw.mid(30, 8), QByteArray("mimetype"));
    // Bytes 8 and 28 are the low bytes of the compression method and of the extra field length; 0
    // means stored and no extra field.
    EXPECT_EQ(raw.at(8), 0);
    EXPECT_EQ(raw.at(28), 0);
    EXPECT_EQ(raw.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));

    const QByteArray xml = test::unzipped(copy, QStringLiteral("content.xml"));
    // Unescaped, the value would show up as an element of its own.
    EXPECT_FALSE(xml.contains("<Figli>"));
    EXPECT_TRUE(xml.contains("<text:span> </text:span>")) << "blanks of the template text are kept";
    EXPECT_TRUE(xml.contains("xmlns:ooow=")) << "declarations are kept as written";
    QDomDocument content = parsed(xml);
    // Filling has to change the existing declaration and not add a second one. This is counted
    // here because the map below keeps one entry per name and would hide a duplicate.
    EXPECT_EQ(
        textsOf(xml, kText, QStringLiteral("user-field-decl"), kText, QStringLiteral("name"), QStringLiteral("nome"))
            .size(),
        1);
    const QDomNodeList decls = content.elementsByTagNameNS(kText, QStringLiteral("user-field-decl"));
    QMap<QString, QDomElement> byName;
    for (int i = 0; i < decls.count(); ++i)
        byName.insert(decls.at(i).toElement().attributeNS(kText, QStringLiteral("name")), decls.at(i).toElement());
    EXPECT_EQ(byName[QStringLiteral("nome")].attributeNS(kOffice, QStringLiteral("string-value")), tricky);
    // The template declares "vuoto" as a float of 3. Setting a text must switch the type to string
    // and drop office:value, or the old number would stay beside the new type.
    EXPECT_EQ(byName[QStringLiteral("vuoto")].attributeNS(kOffice, QStringLiteral("value-type")),
              QStringLiteral("string"));
    EXPECT_EQ(byName[QStringLiteral("vuoto")].attributeNS(kOffice, QStringLiteral("string-value")), QString());
    EXPECT_FALSE(byName[QStringLiteral("vuoto")].hasAttributeNS(kOffice, QStringLiteral("value")));
    // Two matches are expected, the paragraph and the "Rata" row, each with the unescaped value.
    // The tab is compared as well, so it has to remain a character in the text.
    EXPECT_EQ(
        textsOf(xml, kText, QStringLiteral("user-field-get"), kText, QStringLiteral("name"), QStringLiteral("nome")),
        QStringList({tricky, tricky}));
    EXPECT_EQ(
        textsOf(xml, kText, QStringLiteral("user-field-get"), kText, QStringLiteral("name"), QStringLiteral("vuoto")),
        QStringList({QString()}));
    EXPECT_EQ(textsOf(test::unzipped(copy, QStringLiteral("styles.xml")), kText, QStringLiteral("user-field-get"),
                      kText, QStringLiteral("name"), QStringLiteral("nome")),
              QStringList({tricky}));
    // A part that holds no fields goes through the copy byte for byte.
    EXPECT_EQ(test::unzipped(copy, QStringLiteral("META-INF/manifest.xml")), QByteArray("<manifest/>"));
}

// Sets the variables, then checks both places where Word keeps them: the docVar list in
// settings.xml and the results shown in document.xml.
TEST_F(DocumentEngineTest, DocxVariablesAndCachedResultsOfSimpleAndComplexFields)
{
    installTemplate(QStringLiteral("prova.docx"), docxFixture());
    auto m = open(deMicrosoftOffice);
    set(*m, QStringLiteral("nome"), QStringLiteral("A & <B>")); // Word's names ignore case
    set(*m, QStringLiteral("nuovo"), QString());                // "" is written as " "
    // The error concerns this one call: the manager stays usable, and the refresh and save below
    // must still work with the values set before.
    try {
        set(*m, QStringLiteral("manca"), QStringLiteral("x"));
        FAIL() << "a missing variable must be an error";
    } catch (const DocumentError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("\"manca\""))) << e.text().toStdString();
    }
    m->RefreshFields();
    m->Save();
    const QString copy = DocsDir() + QStringLiteral("TEMP/prova.docx");

    QDomDocument settings = parsed(test::unzipped(copy, QStringLiteral("word/settings.xml")));
    const QDomNodeList vars = settings.elementsByTagNameNS(kW, QStringLiteral("docVar"));
    // Keyed by the name as written in the file, so finding "Nome" also proves that setting "nome"
    // changed the existing variable without renaming it.
    QMap<QString, QString> values;
    for (int i = 0; i < vars.count(); ++i)
        values.insert(vars.at(i).toElement().attributeNS(kW, QStringLiteral("name")),
                      vars.at(i).toElement().attributeNS(kW, QStringLiteral("val")));
    EXPECT_EQ(values[QStringLiteral("Nome")], QStringLiteral("A & <B>"));
    EXPECT_EQ(values[QStringLiteral("nuovo")], QStringLiteral(" "));

    const QByteArray xml = test::unzipped(copy, QStringLiteral("word/document.xml"));
    // Paragraph texts hold the shown results (instructions are in instrText, not in w:t).
    QStringList paras;
    {
        // Collects the w:t texts of all runs and closes an entry at each paragraph end.
        // std::exchange empties the buffer in the same step, so one paragraph's text does not run
        // into the next. Table cells give entries too, after the two paragraphs compared below.
        QXmlStreamReader r(xml);
        QString t;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("t"))
                t += r.readElementText();
            else if (r.isEndElement() && r.name() == QLatin1String("p"))
                paras << std::exchange(t, QString());
        }
    }
    ASSERT_GE(paras.size(), 2);
    EXPECT_EQ(paras.at(0), QStringLiteral("Gentile A & <B>"));
    // The old result was split into "vec" and "chio"; the new value appears once, so the second
    // run must not keep its text. The two blanks at the end are the one in " e " and the single
    // space that stands for the empty "nuovo".
    EXPECT_EQ(paras.at(1), QStringLiteral("A & <B> e  "));
    // The kept result run keeps its format; the simple field's too.
    EXPECT_TRUE(xml.contains("<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">A &amp; &lt;B></w:t></w:r>"))
        << xml.constData();
    // These are comparisons of bytes, so they also fix how the writer serialises: & and < are
    // escaped, > stays as it is, and the text gets xml:space="preserve", without which Word may
    // drop outer blanks.
    EXPECT_TRUE(
        xml.contains("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">A &amp; &lt;B></w:t></w:r></w:fldSimple>"));
    // The field without result got a separate marker and a result before its end.
    EXPECT_TRUE(xml.contains(
        "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t "
        "xml:space=\"preserve\"> </w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"));
    // Text between two fields belongs to neither and must come through with its blanks.
    EXPECT_TRUE(xml.contains("<w:t xml:space=\"preserve\"> e </w:t>"));
}

// Of four rows two remain. The row holding "imposta" and "quota" matches two registered names but
// may be removed only once, without taking a neighbour along. The row with "spese" was the only
// one of its table, so the table goes too.
TEST_F(DocumentEngineTest, OdtRemovesEachRowHoldingARegisteredFieldOnceAndBlanksTheFieldElsewhere)
{
    installTemplate(QStringLiteral("prova.odt"), odtFixture());
    auto m = open(deOpenOffice);
    set(*m, QStringLiteral("nome"), QStringLiteral("Bianchi"));
    m->AddRowField(QStringLiteral("imposta"));
    m->AddRowField(QStringLiteral("quota"));
    m->AddRowField(QStringLiteral("spese"));
    m->RefreshFields();
    m->RemoveEmptyRows();
    m->Save();
    const QByteArray xml = test::unzipped(m->copyPath(), QStringLiteral("content.xml"));
    QDomDocument content = parsed(xml);
    const QDomNodeList tables = content.elementsByTagNameNS(kTable, QStringLiteral("table"));
    // Stops the test on a wrong count, because the next line reads the first table.
    ASSERT_EQ(tables.count(), 1) << "the table left without rows goes";
    const QDomNodeList rows = tables.at(0).toElement().elementsByTagNameNS(kTable, QStringLiteral("table-row"));
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.at(0).toElement().text(), QStringLiteral("Canone"));
    EXPECT_EQ(rows.at(1).toElement().text(), QStringLiteral("Rata Bianchi"));
    // Outside a table there is no row to remove, so the field element stays in its paragraph and
    // shows a single space.
    EXPECT_EQ(
        textsOf(xml, kText, QStringLiteral("user-field-get"), kText, QStringLiteral("name"), QStringLiteral("spese")),
        QStringList({QStringLiteral(" ")}));
}

// Rows are matched by searching the field instruction for a registered name, so "spese" also
// removes the row of "spese_extra". Two of the four rows remain.
TEST_F(DocumentEngineTest, DocxRemovesRowsWhoseInstructionContainsARegisteredName)
{
    installTemplate(QStringLiteral("prova.docx"), docxFixture());
    auto m = open(deMicrosoftOffice);
    m->AddRowField(QStringLiteral("imposta"));
    m->AddRowField(QStringLiteral("quota"));
    m->AddRowField(QStringLiteral("spese")); // found inside "spese_extra", as Word's substring test does
    // The argument is the whole instruction text, not a bare name. The second check shows that
    // this search respects case, unlike the setting of variables, where "nome" finds "Nome".
    EXPECT_TRUE(m->IsRowField(QStringLiteral(" DOCVARIABLE spese_extra ")));
    EXPECT_FALSE(m->IsRowField(QStringLiteral(" DOCVARIABLE Spese ")));
    m->RefreshFields();
    m->RemoveEmptyRows();
    m->Save();
    QDomDocument doc = parsed(test::unzipped(m->copyPath(), QStringLiteral("word/document.xml")));
    const QDomNodeList rows = doc.elementsByTagNameNS(kW, QStringLiteral("tr"));
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.at(0).toElement().text(), QStringLiteral("Canone"));
    EXPECT_EQ(rows.at(1).toElement().text(), QStringLiteral("Rata"));
}

// Fields left empty are no reason to drop a row: nothing was registered with AddRowField, so the
// three rows of "Importi" and the one of "Spese" all stay.
TEST_F(DocumentEngineTest, NoRegisteredFieldRemovesNothing)
{
    installTemplate(QStringLiteral("prova.odt"), odtFixture());
    auto m = open(deOpenOffice);
    m->RemoveEmptyRows();
    m->Save();
    QDomDocument content = parsed(test::unzipped(m->copyPath(), QStringLiteral("content.xml")));
    EXPECT_EQ(content.elementsByTagNameNS(kTable, QStringLiteral("table-row")).count(), 4);
}

// Takes the three failures in turn: no template, a locked copy, no TEMP folder. Each reaches the
// caller as DocumentAbort, with the detail in engineMessage() and a general sentence in text().
TEST_F(DocumentEngineTest, CopyFailuresGiveTheirOwnMessages)
{
    // The messages show paths with the platform's separators, so the expected texts are built from
    // the same form.
    const QString docs = QDir::toNativeSeparators(DocsDir());
    // Missing template.
    try {
        open(deOpenOffice, QStringLiteral("F23"));
        FAIL();
    } catch (const DocumentAbort &a) {
        // Tells a failure from a user who closed the office question, which arrives as the same
        // exception type with cancelled() true.
        EXPECT_FALSE(a.cancelled());
        EXPECT_EQ(a.engineMessage(), QStringLiteral("Il modello \"%1F23.odt\" non è stato trovato.").arg(docs));
        EXPECT_EQ(a.text(), QStringLiteral("Operation aborted"));
    }
    // A copy LibreOffice has open (its lock file beside it).
    installTemplate(QStringLiteral("aggiornamento-istat.docx"), docxFixture());
    QDir().mkpath(DocsDir() + QStringLiteral("TEMP"));
    // The lock name is the copy's file name between ".~lock." and "#". No copy is created here, so
    // the lock file alone has to cause the refusal.
    test::writeFile(DocsDir() + QStringLiteral("TEMP/.~lock.aggiornamento-istat.docx#"), "x");
    try {
        open(deMicrosoftOffice, QStringLiteral("aggiornamento-istat"));
        FAIL();
    } catch (const DocumentAbort &a) {
        // The title appears in capitals while the paths keep their own case. Both arguments go
        // into one arg() call, so a percent sign inside the folder name is not taken for a
        // placeholder.
        EXPECT_EQ(
            a.engineMessage(),
            QStringLiteral(
                "Il documento \"AGGIORNAMENTO-ISTAT\" risulta già aperto da Word o bloccato da un altra "
                "applicazione.\r\n"
                "Impossibile copiare il file \"%1aggiornamento-istat.docx\" su \"%1TEMP%2aggiornamento-istat.docx\".")
                .arg(docs, QString(QDir::separator())));
    }
    // The TEMP folder cannot be made (a file holds its name).
    QDir(DocsDir() + QStringLiteral("TEMP")).removeRecursively();
    // The folder has to be removed first, as a file cannot be created under the name of an
    // existing directory. With a plain file in its place, TEMP cannot be made.
    test::writeFile(DocsDir() + QStringLiteral("TEMP"), "x");
    try {
        open(deMicrosoftOffice, QStringLiteral("aggiornamento-istat"));
        FAIL();
    } catch (const DocumentAbort &a) {
        EXPECT_EQ(a.engineMessage(),
                  QStringLiteral("Impossibile creare la directory \"%1TEMP\". Assicuratevi di aver i diritti "
                                 "di scrittura su quel percorso.")
                      .arg(docs));
    }
}

// Each damaged template must be refused while the manager is being built, before anything can be
// filled or saved.
TEST_F(DocumentEngineTest, DamagedTemplatesAreRefused)
{
    // The entity names an outside file. Refusing the whole document means that its content cannot
    // end up in a copy.
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>";
    // The first case fails as a package, the others are sound packages with a bad content.xml. Two
    // literals are cut after their hex escapes because an escape takes in all hex digits that
    // follow: without the cut, the "da" of "dati" would become part of \x01.
    for (const QByteArray &bytes :
         {QByteArray("not a zip"), odtFixture(dtd), odtFixture("<office:document-content>"),
          // UTF-7 is not read as it would be written back (UTF-8)
          odtFixture("<?xml version=\"1.0\" encoding=\"UTF-7\"?><office:document-content/>"),
          // a control character Qt's reader lets through, which would make the saved copy unreadable
          odtFixture("<office:document-content><?p\x01"
                     "dati?></office:document-content>"),
          // names Qt's reader takes but refuses once written back
          odtFixture("<office:document-content><?x~y?></office:document-content>"),
          odtFixture("<office:document-content><?pi\xdc\x9b"
                     "ati?></office:document-content>"),
          odtFixture("<office:document-content a~b=\"1\"/>")}) {
        installTemplate(QStringLiteral("prova.odt"), bytes);
        try {
            open(deOpenOffice);
            FAIL();
        } catch (const DocumentAbort &a) {
            // Only the opening words are compared, since the reason that follows differs from case
            // to case.
            EXPECT_TRUE(a.engineMessage().startsWith(QStringLiteral("Impossibile aprire il documento")))
                << a.engineMessage().toStdString();
        }
    }
}

// Runs the same document twice. The first manager lives in an inner block, so it is gone before
// the second one replaces the copy at the same path.
TEST_F(DocumentEngineTest, PrintPreviewSavesAndOpensTheCopyOnceAndANewRunReplacesIt)
{
    installTemplate(QStringLiteral("prova.odt"), odtFixture());
    {
        auto m = open(deOpenOffice);
        set(*m, QStringLiteral("nome"), QStringLiteral("Primo"));
        EXPECT_TRUE(m->PrintPreview());
        m->BringToFront();
        // One launch is recorded after both calls, so BringToFront() must not open the copy a
        // second time.
        EXPECT_EQ(test::launches().files, QStringList{m->copyPath()});
    }
    auto m = open(deOpenOffice);
    set(*m, QStringLiteral("nome"), QStringLiteral("Secondo"));
    // Saved without RefreshFields(), so the value must reach the file by being set. "Primo" can be
    // absent only if the new run starts from the template and not from the previous copy.
    m->Save();
    const QByteArray xml = test::unzipped(m->copyPath(), QStringLiteral("content.xml"));
    EXPECT_TRUE(xml.contains("Secondo"));
    EXPECT_FALSE(xml.contains("Primo"));
    // Hidden files are listed too, so a leftover whose name starts with a dot would be counted;
    // the one entry allowed is the copy.
    EXPECT_EQ(QDir(DocsDir() + QStringLiteral("TEMP")).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left";
    m->CloseDocument();
    EXPECT_THROW(m->Save(), DocumentError);
}

// The first call has no stored choice and asks; the second must find the answer on the radio
// group. Button order and item order agree, so answer 1 gives index 1, "OpenOffice.org", and
// deOpenOffice.
TEST_F(DocumentEngineTest, TheOfficeQuestionIsAskedOnceAndItsAnswerStoredOnRgOffice)
{
    RadioGroup rgOffice(QStringLiteral("Programma Office da utilizzare per le stampe dei modelli"),
                        {QStringLiteral("Microsoft Office"), QStringLiteral("OpenOffice.org")});
    setDocumentEngineChoice(std::make_unique<RadioGroupEngineChoice>(&rgOffice));
    // A single answer is queued for two calls of GetDocumentEngine(). The count of shown messages
    // below proves that the second one did not ask.
    test::messages().answers = {1};
    EXPECT_EQ(GetDocumentEngine(), deOpenOffice);
    EXPECT_EQ(rgOffice.itemIndex(), 1);
    EXPECT_EQ(GetDocumentEngine(), deOpenOffice);
    // Has to stop the test on an empty list, because first() needs an element.
    ASSERT_EQ(test::messages().shown.size(), 1);
    const MessageRequest &r = test::messages().shown.first();
    EXPECT_EQ(r.title, QStringLiteral("ORVEL - Calcolatrice"));
    EXPECT_EQ(r.text,
              QStringLiteral("Per la stampa dei modelli, il programma ha bisogno di un software di Office.\r\n\r\n"
                             "Scegliere la suite di Office da utilizzare per la stampa dei modelli"));
    EXPECT_EQ(r.buttons, QStringList({QStringLiteral("Microsoft Office"), QStringLiteral("OpenOffice.org")}));
    EXPECT_TRUE(r.commandLinks);
    EXPECT_EQ(r.cancelButton, "Annulla");

    // Closed without a choice: nothing is stored and no document starts.
    rgOffice.setItemIndex(-1);
    // With the index back at -1 the question comes up again; this -1 is the answer of a dialog
    // closed without a choice.
    test::messages().answers = {-1};
    installTemplate(QStringLiteral("prova.odt"), odtFixture());
    try {
        // Built directly and not through open(), which would select an engine first and so leave
        // nothing to ask.
        TBaseDocManager m(QStringLiteral("prova"), QStringLiteral("prova"));
        FAIL();
    } catch (const DocumentAbort &a) {
        EXPECT_TRUE(a.cancelled());
    }
    EXPECT_EQ(rgOffice.itemIndex(), -1);
    EXPECT_FALSE(QFileInfo::exists(DocsDir() + QStringLiteral("TEMP/prova.odt")));
}

// Elements nested far deeper than any document: refused at once, naming the part, instead of a
// fill whose time grows with the square of the depth. A deep but plausible nesting still opens.
TEST_F(DocumentEngineTest, TemplatesNestedBeyondAnyDocumentAreRefusedNamingThePart)
{
    // Wraps one field in the given number of spans. Root, body, text and the field itself add four
    // levels, so 200 spans reach level 204, still under the limit of 256. The declaration follows
    // outside the spans and at a small depth.
    const auto nested = [](int depth) {
        return QByteArray("<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>") +
               QByteArray("<text:span>").repeated(depth) +
               "<text:user-field-get text:name=\"nome\">n</text:user-field-get>" +
               QByteArray("</text:span>").repeated(depth) +
               "<text:user-field-decls><text:user-field-decl office:value-type=\"string\" office:string-value=\"\" "
               "text:name=\"nome\"/></text:user-field-decls></office:text></office:body></office:document-content>";
    };
    installTemplate(QStringLiteral("prova.odt"), odtFixture(nested(20000)));
    try {
        open(deOpenOffice);
        FAIL() << "a template nested 20000 levels deep was opened";
    } catch (const DocumentAbort &a) {
        EXPECT_TRUE(a.engineMessage().contains(QStringLiteral("La parte \"content.xml\" del documento ha elementi "
                                                              "annidati oltre 256 livelli")))
            << a.engineMessage().toStdString();
    }

    installTemplate(QStringLiteral("prova.odt"), odtFixture(nested(200)));
    const auto m = open(deOpenOffice);
    set(*m, QStringLiteral("nome"), QStringLiteral("Rossi"));
    m->RefreshFields();
    m->Save();
    const QByteArray content = test::unzipped(m->copyPath(), QStringLiteral("content.xml"));
    EXPECT_EQ(textsOf(content, kText, QStringLiteral("user-field-get"), kText, QStringLiteral("name"),
                      QStringLiteral("nome")),
              QStringList{QStringLiteral("Rossi")});
    // The spans must survive the fill one by one. End tags do not match the searched text, so only
    // the 200 start tags are counted.
    EXPECT_EQ(content.count("<text:span>"), 200);
}

// Parts that would build far more than any template (a packed archive of empty elements, one tag
// with tens of thousands of attributes, two parts of a .docx with millions of characters, within
// the limits alone but beyond them together) are refused from their bytes, naming the part, before the DOM
// grows: in a moment and a few megabytes, never the gigabytes and minutes (or the abort) of
// building them. A root with as many namespace declarations as real parts have still opens.
TEST_F(DocumentEngineTest, PartsBeyondAnyTemplateAreRefusedBeforeTheyAreBuilt)
{
    const QByteArray head =
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>";
    const QByteArray tail = "</office:text></office:body></office:document-content>";
    // 40,000 attributes on one tag against a limit of 500. Their names all differ, so the tag is
    // refused for their number and not for a duplicate.
    QByteArray attributes;
    for (int i = 0; i < 40000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    // Two parts of a .docx, each within the limits, beyond them together.
    const QByteArray wordPart = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                "<w:body><w:p><w:r><w:t>" +
                                QByteArray(9 << 20, 'x') + "</w:t></w:r></w:p></w:body></w:document>";
    // The part named in the message is the one whose content takes the running total over the
    // limit, not necessarily the largest.
    const QString tooLarge =
        QStringLiteral("Il documento è troppo grande per un modello: con la parte \"%1\" supera i %2");
    struct Case {
        QString name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("prova.odt"), odtFixture(head + QByteArray("<a/>").repeated(600000) + tail),
         tooLarge.arg("content.xml", "500.000 elementi, attributi e testi.")},
        {QStringLiteral("prova.odt"), odtFixture(head + "\n<text:p" + attributes + "/>" + tail),
         QStringLiteral("La parte \"content.xml\" del documento ha un elemento con più di 500 attributi (riga 2): "
                        "non è un documento valido.")},
        {QStringLiteral("prova.docx"),
         package({{QStringLiteral("word/settings.xml"), kDocxSettings},
                  {QStringLiteral("word/document.xml"), wordPart},
                  {QStringLiteral("word/header1.xml"), wordPart}}),
         tooLarge.arg("word/header1.xml", "16.777.216 caratteri di testo.")},
    };
    for (const Case &c : cases) {
        installTemplate(c.name, c.bytes);
        // Heap and clock start after the template is written, so they cover the opening and not
        // the building of the test data.
        test::HeapGrowth heap;
        QElapsedTimer time;
        time.start();
        try {
            // An unexpected success is recorded without leaving the loop, so the limits below are
            // still checked, the template is removed and the remaining cases run.
            open(c.name.endsWith(QLatin1String(".odt")) ? deOpenOffice : deMicrosoftOffice);
            ADD_FAILURE() << "opened: " << c.message.toStdString();
        } catch (const DocumentAbort &a) {
            EXPECT_TRUE(a.engineMessage().contains(c.message)) << a.engineMessage().toStdString();
        }
        EXPECT_LT(time.elapsed(), 15000) << c.message.toStdString(); // mostly unpacking the parts
        EXPECT_LT(heap.maxMb(), 200) << c.message.toStdString();
        QFile::remove(DocsDir() + c.name);
    }

    QByteArray declarations;
    // With the four declarations and the version attribute already on the root this makes 455,
    // under the limit of 500 even if each one counts as an attribute.
    for (int i = 0; i < 450; ++i)
        declarations += " xmlns:n" + QByteArray::number(i) + "=\"urn:n" + QByteArray::number(i) + "\"";
    QByteArray content = kOdtContent;
    // The blank in the searched text limits the match to the start tag, since the end tag has ">"
    // after the name. It is put back after the new declarations.
    content.replace("<office:document-content ", "<office:document-content" + declarations + " ");
    installTemplate(QStringLiteral("prova.odt"), odtFixture(content));
    const auto m = open(deOpenOffice);
    set(*m, QStringLiteral("nome"), QStringLiteral("Rossi"));
    m->Save();
    // No element uses this prefix, the last one added, yet its declaration must still be written
    // to the copy.
    EXPECT_TRUE(test::unzipped(m->copyPath(), QStringLiteral("content.xml")).contains("xmlns:n449=\"urn:n449\""));
}

// A DTD is refused from the bytes, before Qt's reader sees it (which parses a whole DTD, in a time
// that grows with the square of its declarations, before it says there is one): 80.000
// declarations in an .odt's content.xml or in a .docx part took half a minute. The names of
// elements count in the budget: a part of long names beyond it is refused too (taken whole, those
// 30 million characters held 125 MB).
TEST_F(DocumentEngineTest, DtdsAndLongNamesAreRefusedBeforeTheReaderRuns)
{
    QByteArray doctype = "<!DOCTYPE x [\n";
    for (int i = 0; i < 80000; ++i)
        doctype += "<!ATTLIST x a" + QByteArray::number(i) + " CDATA #IMPLIED>\n";
    doctype += "]>\n";
    const auto withDoctype = [&](const char *xml) { return QByteArray(xml).replace("?>\n<", "?>\n" + doctype + "<"); };
    QByteArray names = "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\">";
    // 30,000 elements are far below the limit of 500,000, so it is the length of the names, 30
    // million characters against 16,777,216, that must cause the refusal.
    for (int i = 0; i < 30000; ++i)
        names += "<n" + QByteArray(1000, 'x') + "/>"; // 30 million characters of names
    names += "</office:document-content>";
    const struct {
        QString file;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {QStringLiteral("prova.odt"), odtFixture(withDoctype(kOdtContent)),
         QStringLiteral("La parte \"content.xml\" del documento contiene una DTD (riga 2).")},
        {QStringLiteral("prova.docx"),
         package({{QStringLiteral("word/settings.xml"), kDocxSettings},
                  {QStringLiteral("word/document.xml"), withDoctype(kDocxDocument)}}),
         QStringLiteral("La parte \"word/document.xml\" del documento contiene una DTD (riga 2).")},
        {QStringLiteral("prova.odt"), odtFixture(names),
         QStringLiteral("Il documento è troppo grande per un modello: con la parte \"content.xml\" supera i "
                        "16.777.216 caratteri di testo.")},
    };
    for (const auto &c : cases) {
        installTemplate(c.file, c.bytes);
        test::HeapGrowth heap;
        // Measures processor time of this thread and not elapsed time, so a busy machine does not
        // make the check fail.
        const qint64 cpu = test::threadCpuMs();
        try {
            open(c.file.endsWith(QLatin1String(".odt")) ? deOpenOffice : deMicrosoftOffice);
            ADD_FAILURE() << "opened: " << c.message.toStdString();
        } catch (const DocumentAbort &a) {
            EXPECT_TRUE(a.engineMessage().contains(c.message)) << a.engineMessage().toStdString();
        }
        EXPECT_LT(test::threadCpuMs() - cpu, test::kCpuSecondMs) << c.message.toStdString();
        // The bound lies below the 125 MB that holding the long names took, so it also notices a
        // part that is read whole before being refused.
        EXPECT_LT(heap.maxMb(), 100) << c.message.toStdString();
        QFile::remove(DocsDir() + c.file);
    }
}
