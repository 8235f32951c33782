/*
 * Drives the subject grids of the form pages: a kind group and a grid of rows are tied together by
 * a SubjectGrid controller, which moves values between the rows, a TSoggetto and its file. Saving
 * goes rows, subject, file; loading goes file, new subject in the controller's slot, kind, rows.
 * Three layouts are covered, standard, rli and f23, and they differ in how rows are found and
 * which fields a company takes. Dialogs and messages are replaced by test::dialogs() and
 * test::messages(), so answers must be queued before the call that asks.
 */
#include "subjects/SubjectGrids.h"
#include "core/AppPaths.h"
#include "core/InputError.h"
#include "data/SqlTable.h"
#include "data/Tdma.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/VerticalGrid.h"
#include "subjects/TSoggetto.h"
#include "support/TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cerrno>
#include <gtest/gtest.h>

namespace {
// The order matters, since the standard layout takes these names by position: name, surname, sex,
// birth date, country, town and province of birth, tax code, then street, number, town and
// province of the address.
const QStringList kF24Rows{"f24_nome",     "f24_cognome",   "f24_sesso",     "f24_natoil",
                           "f24_staton",   "f24_comunen",   "f24_prov",      "f24_cf",
                           "cxEditorRow9", "cxEditorRow10", "cxEditorRow11", "cxEditorRow12"};

// A small taxpayer page: kind group, standard grid, load and save buttons.
struct SubjectPage {
    // Must stay the first member, because grid and load are created with it as parent while the
    // members are initialised. As parent it also deletes them, so the raw pointers need no
    // cleanup.
    QWidget page;
    RadioGroup *kind;
    VerticalGrid *grid = new VerticalGrid(&page);
    QPushButton *load = new QPushButton("Carica", &page);
    SubjectGrid *controller;

    // The suffix goes on the object names, so a test can hold two pages, with f24_sesso on one and
    // f24_sesso2 on the other. The rows still stand for the same fields, because those follow the
    // position in the list.
    explicit SubjectPage(const QString &suffix = {})
    {
        kind = CreateKindGroup("f24_tiposog" + suffix, &page);
        grid->setObjectName("cxVerticalGrid20" + suffix);
        QStringList names;
        for (const QString &n : kF24Rows)
            names << n + suffix;
        controller = SubjectGrid::standard(kind, grid, names);
        auto *l = new QVBoxLayout(&page);
        l->addWidget(kind);
        l->addWidget(grid);
        l->addWidget(load);
    }
    // Needs the full object name, suffix included. An unknown name gives null, and the tests use
    // the result unchecked, so a mistyped name ends in a crash and not in a failed check.
    VerticalGridRow *row(const QString &name) const { return page.findChild<VerticalGridRow *>(name); }
    // Collects the values in row order, hidden rows included and without their names, so pages
    // with different suffixes can be compared.
    QVariantList values() const
    {
        QVariantList out;
        for (VerticalGridRow *r : grid->rows())
            out << r->value();
        return out;
    }
};

// Works on a page without suffix, as the names are fixed. The sex row takes the key 1, not its
// text "Maschile". The birth town ROMA and the home town Milano differ, so a mix-up of the two
// would show.
void fillPerson(SubjectPage &p)
{
    p.row("f24_nome")->setValue("Mario");
    p.row("f24_cognome")->setValue("Rossi");
    p.row("f24_sesso")->setValue(1);
    p.row("f24_natoil")->setValue(QDate(1980, 1, 1));
    p.row("f24_staton")->setValue("ITALIA");
    p.row("f24_comunen")->setValue("ROMA");
    p.row("f24_prov")->setValue("RM");
    p.row("f24_cf")->setValue("RSSMRA80A01H501U");
    p.row("cxEditorRow9")->setValue("Via Roma");
    p.row("cxEditorRow10")->setValue("12");
    p.row("cxEditorRow11")->setValue("Milano");
    p.row("cxEditorRow12")->setValue("MI");
}

// Creates the folder before giving the path, since saving does not make missing folders.
QString soggetti(const QString &name)
{
    QDir().mkpath(SoggettiDir());
    return SoggettiDir() + "/" + name;
}
} // namespace

TEST(SubjectGrids, StandardRowsAndTheKindSwitch)
{
    SubjectPage p;
    ASSERT_EQ(p.grid->rowCount(), 12);
    // The layout itself proposes this country, before anything is filled in or loaded.
    EXPECT_EQ(p.row("f24_staton")->value().toString(), "ITALIA");
    EXPECT_EQ(p.row("f24_sesso")->kind(), VerticalGridRow::FixedLookup);
    EXPECT_EQ(p.row("f24_natoil")->kind(), VerticalGridRow::Date);
    EXPECT_TRUE(p.row("f24_cf")->upperCase());
    EXPECT_TRUE(p.row("f24_prov")->upperCase());
    EXPECT_EQ(p.row("f24_cognome")->caption(), "Cognome");
    EXPECT_EQ(p.kind->title(), "Tipo di soggetto");
    EXPECT_EQ(p.kind->itemText(1), QString::fromUtf8("Società od altri soggetti"));

    fillPerson(p);
    // Taken before the switch, because the kind may only change what is shown. A user who picks
    // the wrong kind and goes back must find the person's data again.
    const QVariantList before = p.values();
    p.kind->setItemIndex(1); // the user picks "Società od altri soggetti"
    // Six of the twelve rows go; surname, tax code and the four address rows stay. The loop checks
    // both groups, so a row hidden by mistake fails as well.
    const QStringList hidden{"f24_nome", "f24_sesso", "f24_natoil", "f24_staton", "f24_comunen", "f24_prov"};
    for (VerticalGridRow *r : p.grid->rows())
        EXPECT_EQ(r->isHidden(), hidden.contains(r->objectName())) << r->objectName().toStdString();
    EXPECT_EQ(p.row("f24_cognome")->caption(), "Denominazione");
    EXPECT_EQ(p.row("cxEditorRow9")->caption(), "Indirizzo sede legale");
    EXPECT_FALSE(p.row("f24_cf")->buttonVisible());
    EXPECT_EQ(p.values(), before); // hidden rows keep their values

    p.kind->setItemIndex(0);
    for (VerticalGridRow *r : p.grid->rows())
        EXPECT_FALSE(r->isHidden());
    EXPECT_EQ(p.row("f24_cognome")->caption(), "Cognome");
    EXPECT_EQ(p.row("cxEditorRow9")->caption(), "Indirizzo di residenza");
    EXPECT_TRUE(p.row("f24_cf")->buttonVisible());
    EXPECT_EQ(p.values(), before);
}

TEST(SubjectGrids, SaveAndLoadThroughTheDialogs)
{
    // With two pages, what b shows after loading can only come from the file and not from rows
    // that were already filled.
    SubjectPage a, b("b");
    fillPerson(a);
    const QString file = soggetti("mario.sog");
    auto &dialogs = test::dialogs();
    // Queues the path that the next file dialog gives back. One answer serves one dialog, so it is
    // set again before the load.
    dialogs.fileAnswers = {file};
    SaveSubjectGrid(a.kind, a.grid);
    EXPECT_EQ(dialogs.askedDirs, QStringList{SoggettiDir()});
    EXPECT_EQ(dialogs.askedFilters, QStringList{"File soggetto (*.sog);;Tutti i file (*)"});
    EXPECT_EQ(test::messages().notices, QStringList{QString::fromUtf8("Il soggetto è stato salvato")});
    EXPECT_FALSE(a.controller->subject); // the page's slot is not used
    const QByteArray bytes = test::readFile(file);
    EXPECT_TRUE(bytes.contains("\r\nnatoil=29221\r\n"));
    // cap and interno have no row in this layout, so a new file gets their keys with empty values.
    EXPECT_TRUE(bytes.contains("\r\ncap=\r\n"));
    EXPECT_TRUE(bytes.contains("\r\ninterno=\r\n"));

    dialogs.fileAnswers = {file};
    b.controller->load(b.load);
    EXPECT_EQ(dialogs.askedDirs.last(), SoggettiDir());
    EXPECT_EQ(dialogs.askedFilters.last(), "File soggetto (*.sog);;File VCard (*.vcf);;Tutti i file (*)");
    EXPECT_EQ(b.values(), a.values());
    ASSERT_TRUE(b.controller->subject);
    EXPECT_EQ(b.controller->subject->cognome, "Rossi");
    EXPECT_TRUE(test::messages().shown.isEmpty());

    // Cancelled dialogs change nothing.
    TSoggetto *held = b.controller->subject.get();
    // No answer is queued, which counts as Cancel. The pointer is compared and not the content,
    // because a reload would put a new object with equal fields in the slot.
    b.controller->load(b.load);
    b.controller->save();
    EXPECT_EQ(b.controller->subject.get(), held);
    EXPECT_EQ(test::messages().notices.size(), 1);
}

TEST(SubjectGrids, ACompanyFileSetsTheKindFirstAndStillFillsThePersonRows)
{
    SubjectPage p;
    const QString file =
        test::writeFile(soggetti("acme.sog"), "[Anagrafica]\r\ntipo=1\r\nnome=Resto\r\nsesso=1\r\n"
                                              "natoil=29221\r\ncognome=ACME SRL\r\ncomune=ROMA\r\nprov=RM\r\n");
    // Starts with a valid value, so that the check below also fails if the signal does not come at
    // all. An empty row gives an invalid QVariant, which is what the handler must see while the
    // rows are still unwritten.
    QVariant nomeWhenKindChanged = "unset";
    QObject::connect(p.kind, &RadioGroup::itemIndexChanged, [&] { nomeWhenKindChanged = p.row("f24_nome")->value(); });
    test::dialogs().fileAnswers = {file};
    p.controller->load(p.load);
    EXPECT_EQ(p.kind->itemIndex(), 1);
    EXPECT_FALSE(nomeWhenKindChanged.isValid()); // rows written after the kind
    EXPECT_TRUE(p.row("f24_nome")->isHidden());
    // Person rows are filled even while hidden, so switching the kind back shows what the file
    // held instead of blanks.
    EXPECT_EQ(p.row("f24_nome")->value().toString(), "Resto");
    EXPECT_EQ(p.row("f24_sesso")->value().toInt(), 1);
    EXPECT_EQ(p.row("f24_natoil")->value().toDate(), QDate(1980, 1, 1));
    // The file has just comune and prov. For tipo 1 the reader copies them to the empty
    // natoincomune and natoinprov, and these two fill the hidden birth place rows.
    EXPECT_EQ(p.row("f24_comunen")->value().toString(), "ROMA"); // completed office
    EXPECT_EQ(p.row("f24_prov")->value().toString(), "RM");
    EXPECT_EQ(p.row("f24_cognome")->caption(), "Denominazione");
}

TEST(SubjectGrids, EmptyBirthDateAndClearing)
{
    SubjectPage p;
    fillPerson(p);
    // A null date is saved as day number 0, the mark for no birth date.
    p.row("f24_natoil")->setValue(QVariant());
    const QString file = soggetti("nodate.sog");
    test::dialogs().fileAnswers = {file};
    p.controller->save();
    EXPECT_TRUE(test::readFile(file).contains("\r\nnatoil=0\r\n"));

    ClearSubjectGrid(p.grid);
    for (VerticalGridRow *r : p.grid->rows())
        EXPECT_TRUE(r->isNull()) << r->objectName().toStdString(); // "ITALIA" too
    // Puts a date in the row before the load. On an already empty row the null check would not
    // show whether natoil=0 clears the row or just leaves it alone.
    p.row("f24_natoil")->setValue(QDate(2000, 1, 1));
    test::dialogs().fileAnswers = {file};
    p.controller->load(p.load);
    EXPECT_TRUE(p.row("f24_natoil")->isNull());
    EXPECT_EQ(p.row("f24_nome")->value().toString(), "Mario");

    // A grid with a category row: the category is left alone.
    VerticalGrid g;
    VerticalGridRow *cat = g.addCategory("cat", "Titolo");
    VerticalGridRow *t = g.addTextRow("t", "Testo");
    t->setValue("x");
    ClearSubjectGrid(&g);
    EXPECT_TRUE(t->isNull());
    EXPECT_EQ(cat->caption(), "Titolo");
}

// Mario Rossi, born 28/02/1980, "Sesso" left empty: "Salva" and "Carica" give it back empty,
// while files written with a sex keep it.
TEST(SubjectGrids, ASexLeftBlankStaysBlankThroughSaveAndLoad)
{
    SubjectPage p;
    fillPerson(p);
    p.row("f24_natoil")->setValue(QDate(1980, 2, 28));
    // Null is not the same as 0, which is the key of "Femminile". A plain toInt() on this value
    // gives 0 and would save a sex that nobody chose.
    p.row("f24_sesso")->setValue(QVariant());
    const QString file = soggetti("nosex.sog");
    test::dialogs().fileAnswers = {file};
    p.controller->save();
    EXPECT_TRUE(test::readFile(file).contains("\r\nsesso=\r\n")) << test::readFile(file).toStdString();

    SubjectPage other("2");
    test::dialogs().fileAnswers = {file};
    other.controller->load(other.load);
    EXPECT_TRUE(other.row("f24_sesso2")->isNull());
    EXPECT_EQ(other.row("f24_sesso2")->displayText(), "");
    ASSERT_TRUE(other.controller->subject);
    EXPECT_EQ(other.controller->subject->sesso, TSoggetto::kNoSex);
    // The way back from the row to the subject has to keep the blank as well, or loading a file
    // and saving it again would add a sex.
    other.controller->toSubject(false);
    EXPECT_EQ(other.controller->subject->sesso, TSoggetto::kNoSex);

    // The page still shows the blank from the load above, so the first pass also proves that a
    // written 0 is taken as "Femminile" and not as nothing.
    for (const auto &[written, shown] : {std::pair{"0", "Femminile"}, std::pair{"1", "Maschile"}}) {
        test::writeFile(file, QByteArray("[Anagrafica]\r\ntipo=0\r\nsesso=") + written + "\r\nnome=Anna\r\n");
        test::dialogs().fileAnswers = {file};
        other.controller->load(other.load);
        EXPECT_EQ(other.row("f24_sesso2")->displayText(), shown) << written;
    }
}

// "Salva" of a subject whose codice fiscale is refused ("ABC 123") says so and asks; "No" writes
// nothing, "Sì" writes what was typed.
TEST(SubjectGrids, SavingARefusedCodeAsksFirst)
{
    SubjectPage p;
    fillPerson(p);
    p.row("f24_cf")->setValue("ABC 123");
    const QString file = soggetti("refused.sog");
    // A file left over from an earlier run would break the check that "No" writes nothing.
    QFile::remove(file);
    test::dialogs().fileAnswers = {file};
    // An answer is the index of the button. The question lands in shown and the confirmation of a
    // save in notices, so the test can tell whether the save went on after the question.
    test::messages().answers = {1}; // "No"
    p.controller->save();
    ASSERT_EQ(test::messages().shown.size(), 1);
    const MessageRequest &asked = test::messages().shown[0];
    EXPECT_EQ(asked.kind, mkConferma);
    EXPECT_EQ(asked.text, "Il campo \"Codice fiscale\" contiene \"ABC 123\", che non è accettato: la lunghezza del "
                          "codice fiscale non è corretta.\r\nSalvare comunque il soggetto con questo valore?");
    EXPECT_EQ(asked.defaultButton, 1); // Enter answers "No"
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(test::messages().notices.isEmpty());

    test::messages().answers = {0}; // "Sì"
    test::dialogs().fileAnswers = {file};
    p.controller->save();
    ASSERT_TRUE(QFile::exists(file));
    // The code is stored as typed and read back unchanged: the check sits in the save from the
    // grid, not in the file format.
    EXPECT_EQ(TSoggetto::CreateFromFile(file)->cf, "ABC 123");

    // a valid code asks nothing
    test::messages().shown.clear();
    p.row("f24_cf")->setValue("RSSMRA80A01H501U");
    test::dialogs().fileAnswers = {file};
    p.controller->save();
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST(SubjectGrids, GridToSoggettoUpdatesWithoutClearing)
{
    SubjectPage p;
    fillPerson(p);
    auto s = std::make_unique<TSoggetto>();
    // This field and the two below have no row in the grid. They survive only if the call writes
    // into the existing object; a new one would lose them.
    s->cap = "20100";
    s->interno = "4";
    s->SoggettivitaIVA = true;
    TSoggetto *same = s.get();
    // The first argument ends up in IsProprietario: true sets it here, and the false of the next
    // call clears it again.
    GridToSoggetto(true, p.kind, p.grid, s);
    EXPECT_EQ(s.get(), same);
    EXPECT_EQ(s->cap, "20100");
    EXPECT_EQ(s->interno, "4");
    EXPECT_TRUE(s->SoggettivitaIVA);
    EXPECT_TRUE(s->IsProprietario);
    EXPECT_EQ(s->natoil, 29221);
    EXPECT_EQ(s->sesso, 1);
    // Two pairs of rows hold a town and a province. ROMA and RM come from f24_comunen and
    // f24_prov, Milano and MI from cxEditorRow11 and cxEditorRow12, and they must not be swapped.
    EXPECT_EQ(s->natoincomune, "ROMA");
    EXPECT_EQ(s->natoinprov, "RM");
    EXPECT_EQ(s->comune, "Milano");
    EXPECT_EQ(s->prov, "MI");

    // A company takes only its name, code and address; the person fields stay.
    p.kind->setItemIndex(1);
    p.row("f24_cognome")->setValue("ACME SRL");
    // This row and the birth town are hidden for a company but still hold text. That text must not
    // replace Mario and ROMA in the subject, since the user cannot see it.
    p.row("f24_nome")->setValue("ignorato");
    p.row("f24_comunen")->setValue("TORINO");
    GridToSoggetto(false, p.kind, p.grid, s);
    EXPECT_EQ(s->tipo, 1);
    EXPECT_EQ(s->cognome, "ACME SRL");
    EXPECT_EQ(s->nome, "Mario");
    EXPECT_EQ(s->natoincomune, "ROMA");
    EXPECT_FALSE(s->IsProprietario);

    // An empty slot gets a new subject; a typed, uncommitted text is taken too.
    std::unique_ptr<TSoggetto> fresh;
    p.page.show();
    p.grid->setFocusedRow(p.row("cxEditorRow10"));
    // setText() does not emit textEdited the way typing does, so the signal is sent by hand below;
    // the row then treats 99 as input still to be committed.
    p.row("cxEditorRow10")->lineEdit()->setText("99");
    emit p.row("cxEditorRow10")->lineEdit()->textEdited("99");
    GridToSoggetto(false, p.kind, p.grid, fresh);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->civico, "99");
    // The kind is still company, so the text "ignorato" in the name row is passed over and the new
    // subject keeps its empty name.
    EXPECT_EQ(fresh->nome, "");
}

TEST(SubjectGrids, SavingOverTheLoadedFileKeepsWhatTheGridDoesNotShow)
{
    // cap, interno and SoggettivitaIVA have no rows, so a save made from the rows alone would
    // blank them. They are kept because the save goes to the very file that was loaded.
    const QString file = test::writeFile(soggetti("full.sog"), "[Anagrafica]\r\ntipo=0\r\nnome=Anna\r\ncap=00100\r\n"
                                                               "interno=5\r\nSoggettivitaIVA=1\r\n[Note]\r\nk=v\r\n");
    SubjectPage p;
    test::dialogs().fileAnswers = {file};
    p.controller->load(p.load);
    p.row("f24_nome")->setValue("Annamaria");
    test::dialogs().fileAnswers = {file};
    p.controller->save();
    auto back = TSoggetto::CreateFromFile(file);
    EXPECT_EQ(back->nome, "Annamaria");
    EXPECT_EQ(back->cap, "00100");
    EXPECT_EQ(back->interno, "5");
    EXPECT_TRUE(back->SoggettivitaIVA);
    EXPECT_TRUE(test::readFile(file).endsWith("[Note]\r\nk=v\r\n"));

    // Another file gets none of them, and neither does the same file once the grid was cleared.
    const QString other = soggetti("other.sog");
    test::dialogs().fileAnswers = {other};
    // By now the grid may describe somebody else. Carrying 00100 along would put one person's
    // postcode into another person's file without showing it on the page.
    p.controller->save();
    EXPECT_EQ(TSoggetto::CreateFromFile(other)->cap, "");
    ClearSubjectGrid(p.grid);
    test::dialogs().fileAnswers = {file};
    p.controller->save();
    back = TSoggetto::CreateFromFile(file);
    EXPECT_EQ(back->cap, "");
    EXPECT_FALSE(back->SoggettivitaIVA);
}

TEST(SubjectGrids, LoadReplacesTheSlotAndFocusesTheButton)
{
    SubjectPage p;
    p.page.show();
    p.page.activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.page));
    const QString sog = test::writeFile(soggetti("a.sog"), "[Anagrafica]\r\nnome=Primo\r\n");
    test::dialogs().fileAnswers = {sog};
    p.controller->load(p.load);
    EXPECT_EQ(QApplication::focusWidget(), p.load);
    ASSERT_TRUE(p.controller->subject);
    p.controller->subject->interno = "slot di prima"; // marks the object in the slot

    // A vCard goes to the vCard reader; whatever it reads replaces the slot's object.
    const QString vcf = test::writeFile(
        soggetti("b.vcf"), "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Rossi;Mario\r\nFN:Mario Rossi\r\nEND:VCARD\r\n");
    test::dialogs().fileAnswers = {vcf};
    p.controller->load(p.load);
    ASSERT_TRUE(p.controller->subject);
    EXPECT_EQ(p.controller->subject->interno, ""); // a new object, not the old one updated
    // Enough to show that the rows were rewritten from the new object: the name loaded first is
    // gone.
    EXPECT_NE(p.row("f24_nome")->value().toString(), "Primo");
}

TEST(SubjectGrids, FailedSaveShowsNoNotice)
{
    SubjectPage p;
    fillPerson(p);
    // The folder does not exist and saving does not create it. The controller's save() has no
    // error string to hand back, so the failure must reach the user as a shown message, and just
    // once.
    const QString bad = test::programDir() + "missing/folder/x.sog";
    test::dialogs().fileAnswers = {bad};
    p.controller->save();
    EXPECT_TRUE(test::messages().notices.isEmpty());
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text,
              "Errore nella scrittura del file " + bad + ": " + qt_error_string(ENOENT));
}

TEST(SubjectGrids, RliLayoutByPosition)
{
    QWidget page;
    RadioGroup *kind = CreateKindGroup("cxRadioGroup16", &page);
    // In this layout rows are found by position: row 0 is nome, row 1 cognome, row 2 cf. Names and
    // captions play no part, so cognome travels through a hidden date row captioned "Codice
    // fiscale".
    auto *grid = new VerticalGrid(&page);
    grid->addTextRow("Impegno4", "Firma", true);
    grid->addDateRow("Impegno3g", "Codice fiscale")->setHidden(true);
    grid->addTextRow("Impegno1", "Codice fiscale", true, true);
    SubjectGrid *c = SubjectGrid::rli(kind, grid);
    EXPECT_EQ(c->row(SubjectRow::Cognome), grid->row(1));
    // A field without a row in the layout gives null, so the result has to be tested before use.
    EXPECT_EQ(c->row(SubjectRow::Sesso), nullptr);

    grid->row(0)->setValue("FIRMA");
    grid->row(1)->setValue(QDate(2024, 3, 5));
    grid->row(2)->setValue("RSSMRA80A01H501U");
    // The slot is filled beforehand with fields that the three rows do not cover, to show that the
    // transfer updates this object instead of replacing it.
    c->subject = std::make_unique<TSoggetto>();
    c->subject->comune = "ROMA";
    c->subject->IsProprietario = true;
    // The false has no effect on IsProprietario here, while in the standard layout the same
    // argument clears it.
    c->toSubject(false);
    EXPECT_EQ(c->subject->nome, "FIRMA");
    EXPECT_EQ(c->subject->cognome, "05/03/2024"); // a date travels as its text
    EXPECT_EQ(c->subject->cf, "RSSMRA80A01H501U");
    EXPECT_EQ(c->subject->comune, "ROMA");
    EXPECT_TRUE(c->subject->IsProprietario); // not touched

    kind->setItemIndex(1);
    grid->row(0)->setValue("ALTRO");
    c->toSubject(false);
    EXPECT_EQ(c->subject->tipo, 1);
    EXPECT_EQ(c->subject->nome, "FIRMA"); // a company takes no name

    // Back into a fresh grid: the date row reads the text again.
    grid->row(1)->setValue(QVariant());
    kind->setItemIndex(0);
    // The kind was put back to 0 just before, so the 1 checked below can only come from tipo. The
    // text 05/03/2024 is read day first, as 5 March; month first it would be 3 May.
    c->fromSubject();
    EXPECT_EQ(kind->itemIndex(), 1);
    EXPECT_EQ(grid->row(1)->value(), QVariant(QDate(2024, 3, 5)));

    // A grid with fewer rows: the missing reads and writes are skipped quietly.
    VerticalGrid small;
    small.addTextRow("n", "Nome")->setValue("Solo");
    std::unique_ptr<TSoggetto> s = std::make_unique<TSoggetto>();
    s->cf = "KEEP";
    // With one row, positions 1 and 2 do not exist. A missing row must leave its field alone; an
    // empty text written in its place would have wiped KEEP.
    RLIGridToSoggetto(true, kind, &small, s);
    EXPECT_EQ(s->cf, "KEEP");
    SoggettoToRLIGrid(kind, &small, *s);
    EXPECT_TRUE(test::messages().shown.isEmpty());

    // Save and load go through the same dialogs, and a save over the loaded file keeps
    // everything the three rows do not show.
    const QString file = test::writeFile(soggetti("rli.sog"), "[Anagrafica]\r\ntipo=0\r\nnome=A\r\ncognome=B\r\n"
                                                              "natoil=29221\r\ncomune=ROMA\r\ncap=00100\r\n");
    kind->setItemIndex(0);
    test::dialogs().fileAnswers = {file};
    // The argument is the button that gets the focus after loading; null has to be accepted where
    // there is none.
    c->load(nullptr);
    EXPECT_EQ(grid->row(0)->value().toString(), "A");
    grid->row(2)->setValue("CF");
    test::dialogs().fileAnswers = {file};
    c->save();
    const auto back = TSoggetto::CreateFromFile(file);
    EXPECT_EQ(back->cf, "CF");
    EXPECT_EQ(back->comune, "ROMA");
    // Row 1 is a date row but stands for cognome, so natoil has no row here and its value comes
    // from the loaded file.
    EXPECT_EQ(back->natoil, 29221);
    EXPECT_EQ(back->cap, "00100");
    EXPECT_EQ(test::messages().notices, QStringList{QString::fromUtf8("Il soggetto è stato salvato")});
}

TEST(SubjectGrids, F23RowsToSubject)
{
    QWidget page;
    RadioGroup *kind = CreateKindGroup("cxTipoSog4", &page);
    auto *grid = new VerticalGrid(&page);
    // The number becomes the suffix of the row names, from cxNome4 to cxCF4. The layout has eight
    // rows and none for an address, so asking for Indirizzo gives null.
    SubjectGrid *c = SubjectGrid::f23(4, kind, grid);
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->findChild<VerticalGridRow *>("cxStaton4")->value().toString(), "ITALIA");
    EXPECT_EQ(c->row(SubjectRow::Cf), grid->findChild<VerticalGridRow *>("cxCF4"));
    EXPECT_EQ(c->row(SubjectRow::Indirizzo), nullptr);
    auto set = [&](const char *name, const QVariant &v) { grid->rowByName(name)->setValue(v); };
    set("cxNome4", "Mario");
    set("cxCognome4", "Rossi");
    set("cxSesso4", 1);
    set("cxNatoil4", QDate(1980, 1, 1));
    set("cxComunen4", "ROMA");
    set("cxProvn4", "RM");
    set("cxCF4", "RSSMRA80A01H501U");
    // The slot is still empty, so this call creates the subject. IsProprietario stays false in
    // spite of the true, as this layout does not write it.
    c->toSubject(true);
    ASSERT_TRUE(c->subject);
    EXPECT_EQ(c->subject->nome, "Mario");
    EXPECT_EQ(c->subject->sesso, 1);
    EXPECT_EQ(c->subject->natoil, 29221);
    EXPECT_EQ(c->subject->natoinstato, "ITALIA");
    EXPECT_FALSE(c->subject->IsProprietario);

    TSoggetto *same = c->subject.get();
    kind->setItemIndex(1);
    set("cxCognome4", "ACME SRL");
    set("cxComunen4", "TORINO");
    set("cxProvn4", "TO");
    set("cxNome4", "x");
    c->toSubject(false);
    EXPECT_EQ(c->subject.get(), same); // updated in place
    EXPECT_EQ(c->subject->tipo, 1);
    EXPECT_EQ(c->subject->cognome, "ACME SRL");
    // For a company this layout does take the town and province rows, whereas the standard one
    // leaves natoincomune as it was. nome stays Mario although its row holds x.
    EXPECT_EQ(c->subject->natoincomune, "TORINO"); // the office
    EXPECT_EQ(c->subject->natoinprov, "TO");
    EXPECT_EQ(c->subject->nome, "Mario");
}

TEST(SubjectGrids, BirthPlaceListsComeFromTheReferenceData)
{
    // The rows reach the reference data through the global dma, which is pointed at this local
    // object. Restore is declared after it and so runs before it is destroyed, even when an ASSERT
    // returns early, and dma does not dangle.
    Tdma reference;
    dma = &reference;
    struct Restore {
        ~Restore() { dma = nullptr; }
    } restore;
    SubjectPage p;
    p.page.show();
    p.page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.page));
    VerticalGridRow *stato = p.row("f24_staton"), *comune = p.row("f24_comunen");
    EXPECT_EQ(stato->comboBox()->count(), 0); // nothing is read before the row is used
    EXPECT_FALSE(reference.isOpen());
    // The focus is the trigger: it opens the database and fills the list with one entry per
    // record. A combo box may select its first entry while being filled, so the text is checked to
    // be ITALIA still.
    p.grid->setFocusedRow(stato);
    EXPECT_TRUE(reference.isOpen());
    EXPECT_EQ(stato->comboBox()->count(), reference.tblstati->recordCount());
    EXPECT_EQ(stato->lineEdit()->text(), "ITALIA"); // the proposed value stays
    p.grid->setFocusedRow(comune);
    EXPECT_EQ(comune->comboBox()->count(), reference.tblcomuni->recordCount());
    EXPECT_GE(comune->comboBox()->findText("ROMA"), 0);
    // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is sent by hand so that the row takes over the value.
    comune->comboBox()->setCurrentIndex(comune->comboBox()->findText("ROMA"));
    emit comune->comboBox()->activated(comune->comboBox()->currentIndex());
    EXPECT_EQ(comune->value().toString(), "ROMA");
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

// "H501" typed in "Comune di nascita" is looked up as in every municipality field: the row
// shows ROMA and the province fills; an unknown code or name is refused as typed.
TEST(SubjectGrids, BirthMunicipalityTakesACadastralCodeAndRefusesAnUnknownOne)
{
    Tdma reference;
    dma = &reference;
    struct Restore {
        ~Restore() { dma = nullptr; }
    } restore;
    reference.OpenDatabase(); // as the "Modelli" page does
    SubjectPage p;
    p.page.show();
    p.page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.page));
    VerticalGridRow *comune = p.row("f24_comunen"), *prov = p.row("f24_prov");
    // Types like a user: the old text is selected so that the new one replaces it, and Tab leaves
    // the field, which commits the text and runs the lookup. Without the Tab the entry would still
    // be pending.
    auto type = [&](const QString &text) {
        p.grid->setFocusedRow(comune);
        comune->lineEdit()->selectAll();
        QTest::keyClicks(comune->lineEdit(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    // Typed in lower case to show that codes match in any case. The one code gives both the town
    // and the province.
    type("h501");
    EXPECT_EQ(comune->value().toString(), "ROMA");
    EXPECT_EQ(comune->lineEdit()->text(), "ROMA");
    EXPECT_EQ(prov->value().toString(), "RM");
    EXPECT_TRUE(InputErrorOf(comune->lineEdit()).isEmpty());

    // X999 is looked up as a code and "Roma Nord" as a name, hence the two different messages.
    struct Case {
        const char *typed, *error;
    } refused[] = {{"X999", "Nessun comune ha il codice catastale X999"},
                   {"Roma Nord", "Il comune \"Roma Nord\" non è nell'elenco dei comuni"}};
    for (const Case &c : refused) {
        type(c.typed);
        EXPECT_EQ(comune->lineEdit()->text(), c.typed); // kept as typed, marked
        EXPECT_EQ(InputErrorOf(comune->lineEdit()), c.error);
        // True means that the page still holds a refused entry and the caller has to stop. The
        // mark stays until the text is replaced by an accepted one.
        EXPECT_TRUE(StopAtRefusedEntry(&p.page));
    }
    test::messages().shown.clear();
    // A value set from code goes through the same check as a typed one, and passing it removes the
    // mark left by "Roma Nord".
    comune->setValue("milano"); // a name, in any case
    EXPECT_TRUE(InputErrorOf(comune->lineEdit()).isEmpty());
    // born abroad: the town is not one of the Italian list
    p.row("f24_staton")->setValue("FRANCIA");
    // The order counts: the country must already be FRANCIA, or PARIGI would be looked up in the
    // Italian list and refused.
    comune->setValue("PARIGI");
    EXPECT_TRUE(InputErrorOf(comune->lineEdit()).isEmpty());
    EXPECT_EQ(comune->value().toString(), "PARIGI");
}

TEST(SubjectGrids, TypingThroughTheRowsWithEnterAndTab)
{
    SubjectPage p;
    p.page.show();
    p.page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.page));
    p.kind->setItemIndex(1); // a company: Enter skips the hidden person rows
    p.grid->setFocusedRow(p.row("f24_cognome"));
    // The keys go to whatever has the focus and not to a named editor. The test thus also shows
    // that the focus moves on, from f24_cognome to f24_cf with Return and then to cxEditorRow9
    // with Tab.
    QTest::keyClicks(QApplication::focusWidget(), "Acme srl");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(p.grid->focusedRow(), p.row("f24_cf"));
    QTest::keyClicks(QApplication::focusWidget(), "01234567890");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(p.grid->focusedRow(), p.row("cxEditorRow9"));
    QTest::keyClicks(QApplication::focusWidget(), "Via Po");
    std::unique_ptr<TSoggetto> s;
    GridToSoggetto(true, p.kind, p.grid, s); // the row being typed in is committed too
    EXPECT_EQ(s->tipo, 1);
    EXPECT_EQ(s->cognome, "Acme srl");
    EXPECT_EQ(s->cf, "01234567890");
    EXPECT_EQ(s->indirizzo, "Via Po");
}

TEST(SubjectGrids, LoadSaveButtonsTriggerTheirActionsAndReportAFailure)
{
    QWidget page;
    int loads = 0;
    // The names stand in the order load action, save action, load button, save button. A click and
    // a trigger() end in the same handler, which is why loads must reach 2 below.
    const LoadSaveButtons b = CreateLoadSaveButtons(
        &page, &page, {"acLoadSog", "acSaveSog", "cxButtonLoad", "cxButtonSave"}, [&] { ++loads; },
        [] { throw std::runtime_error("Disco pieno"); });
    EXPECT_EQ(page.findChild<QAction *>("acLoadSog"), b.load);
    EXPECT_EQ(page.findChild<QAction *>("acSaveSog"), b.save);
    EXPECT_EQ(page.findChild<QPushButton *>("cxButtonLoad"), b.loadButton);
    EXPECT_EQ(page.findChild<QPushButton *>("cxButtonSave"), b.saveButton);
    EXPECT_EQ(b.loadButton->text(), "Carica");
    EXPECT_EQ(b.saveButton->text(), "Salva");

    QTest::mouseClick(b.loadButton, Qt::LeftButton);
    b.load->trigger();
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(test::messages().shown.isEmpty());
    // the failure reaches the user, not the event loop
    QTest::mouseClick(b.saveButton, Qt::LeftButton);
    // Qt does not support exceptions that leave a handler and pass through its event loop, so the
    // error has to be caught before that. The user sees the text of what(), and sees it once.
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, "Disco pieno");
}
