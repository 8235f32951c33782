#include "forms/f23/F23.h"
#include "forms/f23/F23Fill.h"
#include "forms/f23/F23GenericoFiles.h"
#include "forms/f23/F23ImmRules.h"
#include "forms/f23/F23Recorder.h"
#include "platform/MemTable.h"
#include "support/TestSupport.h"
#include <QDate>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

Currency euro(int units) { return Currency::fromInt(units); }

// The wizard's rules as its next buttons run them for one set of answers.
struct RouteCase {
    const char *name;
    int type, duration, taxKind; // -1: page not answered
    int objectOfSale;            // purchase proposal: 0 buildings, 1 land
    QList<int> pages;
    const char *code; // preset code, "" for none
    int amount;       // preset amount, -1 for none
    bool checkBox3, row109T;
};

F23ImmLayout runRoute(const RouteCase &c)
{
    F23ImmLayout l;
    ApplyF23RegistrationType(l, c.type, true);
    if (l.page14 && c.duration >= 0)
        ApplyF23Duration(l, c.duration);
    if (l.page15 && c.taxKind >= 0)
        ApplyF23TaxType(l, c.taxKind, c.duration, true);
    if (l.page50 && c.objectOfSale >= 0)
        ApplyF23ObjectOfSale(l, c.objectOfSale == 1);
    return l;
}

} // namespace

TEST(F23ImmRules, RoutesOfTheThreeRegistrationTypesWithTheirCodes)
{
    const QList<RouteCase> cases = {
        {"comodato, un anno", 0, 0, -1, -1, {13, 14, 17, 18, 19, 20, 22, 21, 30}, "", -1, false, false},
        {"comodato, prima annualità", 0, 1, 0, -1, {13, 14, 15, 17, 18, 19, 20, 22, 21, 30}, "115T", -1, true, false},
        {"comodato, annualità successive",
         0,
         1,
         1,
         -1,
         {13, 14, 15, 16, 17, 18, 19, 22, 23, 21, 30},
         "112T",
         -1,
         false,
         false},
        {"comodato, proroga", 0, 1, 2, -1, {13, 14, 15, 17, 18, 19, 22, 23, 21, 30}, "114T", -1, false, false},
        {"comodato, intera durata", 0, 1, 3, -1, {13, 14, 15, 17, 18, 19, 20, 22, 21, 30}, "107T", -1, true, false},
        {"comodato, intera proroga", 0, 1, 4, -1, {13, 14, 15, 17, 18, 19, 22, 21, 30}, "114T", -1, false, false},
        {"proposta, fabbricati", 1, -1, -1, 0, {13, 17, 18, 50, 19, 22, 21, 30}, "104T", -1, false, true},
        {"proposta, terreni", 1, -1, -1, 1, {13, 17, 18, 50, 19, 22, 21, 30}, "105T", -1, false, true},
        {"variazione", 2, -1, -1, -1, {13, 17, 18, 19, 22, 23, 24, 21, 30}, "109T", 67, false, false},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        const F23ImmLayout l = runRoute(c);
        EXPECT_EQ(F23ImmEnabledPages(l), c.pages);
        EXPECT_EQ(l.code.value_or(QString()), QString::fromLatin1(c.code));
        EXPECT_EQ(l.amount.has_value(), c.amount >= 0);
        if (c.amount >= 0 && l.amount) {
            EXPECT_EQ(*l.amount, euro(c.amount));
        }
        EXPECT_EQ(l.checkBox3Shown, c.checkBox3);
        EXPECT_EQ(l.row109TShown, c.row109T);
    }
}

TEST(F23ImmRules, TitlesAndHandOffs)
{
    F23ImmLayout l;
    ApplyF23RegistrationType(l, f23PurchaseProposal, true);
    EXPECT_EQ(l.title17, "Dati del VENDITORE");
    EXPECT_EQ(l.title18, "Dati del ACQUIRENTE");
    EXPECT_FALSE(l.code.has_value()); // the code comes from "Oggetto della vendita"

    // Back to the free loan: the lease titles again, the sale and change pages off; page 23
    // keeps what the purchase proposal left.
    ApplyF23RegistrationType(l, f23FreeLoan, true);
    EXPECT_EQ(l.title17, "Dati del LOCATORE");
    EXPECT_EQ(l.title18, "Dati del CONDUTTORE");
    EXPECT_FALSE(l.page50);
    EXPECT_FALSE(l.page24);
    EXPECT_FALSE(l.page23);
    EXPECT_TRUE(l.page14 && l.page15 && l.page16 && l.page20);

    // A hand-off applies the type without its defaults: "109T" and 67 only from page 13.
    F23ImmLayout h;
    ApplyF23RegistrationType(h, f23ContractChange, false);
    EXPECT_FALSE(h.code.has_value());
    EXPECT_FALSE(h.amount.has_value());
    EXPECT_EQ(h.title24, "Variazione contrattuale");
    ApplyF23RegistrationType(h, f23ContractChange, true);
    EXPECT_EQ(h.title24, "Data della variazione");
    EXPECT_EQ(h.label46, "Specificare la data della variazione.");

    // The tax type of a hand-off keeps the code it brings.
    F23ImmLayout k;
    ApplyF23TaxType(k, 1, 1, false);
    EXPECT_FALSE(k.code.has_value());
    EXPECT_TRUE(k.page16 && k.page23 && !k.page20);
}

TEST(F23ImmRules, PageChecks)
{
    const QString incomplete = "Dovete compilare tutti i campi", bad = "Codice fiscale non valido";
    F23SubjectValues person{0, "MARIO", "ROSSI", 1, QDate(1970, 3, 5), "ITALIA", "ROMA", "RM", "RSSMRA70C05H501J"};
    EXPECT_EQ(CheckF23Subject(person), "");
    F23SubjectValues p = person;
    p.staton = QVariant(); // not required
    EXPECT_EQ(CheckF23Subject(p), "");
    // the message names the empty field, the first in the grid's order when several are
    const std::pair<QVariant F23SubjectValues::*, const char *> fields[] = {
        {&F23SubjectValues::sesso, "Sesso"},
        {&F23SubjectValues::natoil, "Data di nascita"},
        {&F23SubjectValues::nome, "Nome"},
        {&F23SubjectValues::cognome, "Cognome"},
        {&F23SubjectValues::comune, "Comune di nascita"},
        {&F23SubjectValues::prov, "Provincia di nascita"},
        {&F23SubjectValues::cf, "Codice fiscale"}};
    for (const auto &[field, caption] : fields) {
        p = person;
        p.*field = QVariant();
        EXPECT_EQ(CheckF23Subject(p), incomplete + ": il campo \"" + caption + "\" è vuoto.");
    }
    p = person;
    p.cf = p.sesso = QVariant();
    EXPECT_EQ(CheckF23Subject(p), incomplete + ": il campo \"Sesso\" è vuoto.");
    p = person;
    p.cf = "RSSMRA70C05H501X";
    EXPECT_EQ(CheckF23Subject(p), bad);
    p.cf = "01234560017"; // a partita IVA is no person's code
    EXPECT_EQ(CheckF23Subject(p), bad);

    F23SubjectValues company{1, {}, "ACME SRL", {}, {}, {}, "MILANO", "MI", "01234560017"};
    EXPECT_EQ(CheckF23Subject(company), "");
    company.kind = -1; // no choice counts as a company
    EXPECT_EQ(CheckF23Subject(company), "");
    company.cf = "RSSMRA70C05H501J";
    EXPECT_EQ(CheckF23Subject(company), "");
    company.cf = "01234567890";
    EXPECT_EQ(CheckF23Subject(company), bad);
    company.prov = "";
    EXPECT_EQ(CheckF23Subject(company), incomplete + ": il campo \"Provincia della sede legale\" è vuoto.");

    EXPECT_EQ(CheckF23Tax("", QVariant::fromValue(euro(1))), "Il codice del tributo deve essere specificato");
    EXPECT_EQ(CheckF23Tax("115T", QVariant()), "L'importo dell'imposta deve essere specificato");
    EXPECT_EQ(CheckF23Tax("115T", QVariant::fromValue(Currency())), "");

    const QList<std::tuple<QString, QString, QString, QString>> refs = {
        {"", "3", "12", "L'anno della registrazione deve essere specificato"},
        {"20a3", "3", "12", QString::fromUtf8("L'anno della registrazione non è valido")},
        {"-203", "3", "12", QString::fromUtf8("L'anno della registrazione non è valido")},
        {"2023", "", "12", "La serie della registrazione deve essere specificata"},
        {"2023", "3", "", "Il numero della registrazione deve essere specificato"},
        {"2023", "3T", "12", ""},
    };
    for (const auto &[year, series, number, message] : refs)
        EXPECT_EQ(CheckF23RegistrationReferences(year, series, number), message) << year.toStdString();
}

TEST(F23Fill, WizardRowsCausaleAndReferences)
{
    F23ImmAnswers a;
    a.registrationType = f23FreeLoan;
    a.code = "115T";
    a.amount = QVariant::fromValue(euro(120));
    a.row109TShown = true;
    a.amount109T = QVariant(); // shown but empty: a row with a blank amount
    a.feesPageEnabled = false;
    a.fees964T = QVariant::fromValue(euro(10)); // its page is off: not printed
    a.penalty = QVariant::fromValue(Currency::fromCents(750));
    a.interest = QVariant::fromValue(Currency::fromCents(12));
    a.referencesPageEnabled = true;
    a.year = "2023";
    a.series = "3T";
    a.number = "456";
    a.variation = "non stampata";
    a.officeCode = "TJN";
    a.subject4 = {0, "MARIO", "ROSSI", QVariant(), QDate(1970, 3, 5), "ITALIA", "ROMA", "RM", "CF4"};
    a.subject5 = {1, "X", "ACME", 1, QDate(2000, 1, 1), {}, "MILANO", "MI", "01234560017"};
    TF23Data d = F23DataFromWizard(a);
    EXPECT_EQ(d.Causale, "RP");
    EXPECT_EQ(d.AnnoReg, "2023");
    EXPECT_EQ(d.NumReg, "3T / 456");
    EXPECT_EQ(d.UffReg, "TJN");
    EXPECT_EQ(d.Descrizione[0], "");
    const std::array<QString, 7> codes = {"115T", "109T", "671T", "731T", "", "", ""};
    EXPECT_EQ(d.Codice, codes);
    EXPECT_EQ(d.Importo[0], euro(120));
    EXPECT_TRUE(d.Importo[1].isZero());
    EXPECT_EQ(d.Importo[2], Currency::fromCents(750));
    EXPECT_EQ(d.Totale, Currency::fromCents(12762));
    EXPECT_TRUE(d.Soggetto4.IsPersona);
    EXPECT_EQ(d.Soggetto4.Sesso, ""); // no sex chosen: a blank, not "M"
    EXPECT_EQ(d.Soggetto4.NatoIl, QDate(1970, 3, 5));
    EXPECT_FALSE(d.Soggetto5.IsPersona);
    EXPECT_EQ(d.Soggetto5.Sesso, "M");

    // A variation: its text in row 1's description, no causale; the references page off
    // leaves box 10 empty; a zero main amount gives no row.
    a.registrationType = f23ContractChange;
    a.amount = QVariant::fromValue(Currency());
    a.row109TShown = false;
    a.penalty = a.interest = QVariant();
    a.feesPageEnabled = true;
    a.referencesPageEnabled = false;
    a.variation = "Variazione contrattuale dal 1/1/2024";
    d = F23DataFromWizard(a);
    EXPECT_EQ(d.Causale, "");
    EXPECT_EQ(d.AnnoReg, "");
    EXPECT_EQ(d.NumReg, "");
    EXPECT_EQ(d.Descrizione[0], "Variazione contrattuale dal 1/1/2024");
    EXPECT_EQ(d.Codice[0], "964T");
    EXPECT_EQ(d.Totale, euro(10));
}

TEST(F23Fill, GenericoTakesTheFirstSevenRowsAndPrintsThroughTheDocument)
{
    std::unique_ptr<MemTable> rows(CreateF23Rows(nullptr));
    EXPECT_TRUE(SeedF23Rows(*rows));
    EXPECT_EQ(rows->recordCount(), 7);
    EXPECT_FALSE(SeedF23Rows(*rows)); // rows already there: none added
    rows->moveTo(1);
    rows->edit();
    rows->setValue("codice", "9876");
    rows->setValue("desc", "Imposta");
    rows->setValue("importo", 12.5);
    rows->setValue("dest", "D");
    rows->post();
    rows->appendRecord({{"codice", "XXXX"}, {"importo", 99.0}}); // an eighth row is never printed

    F23GenericoAnswers a;
    a.concessionario = "CONC";
    a.delega = "BANCA";
    a.officeCode = "TJN";
    a.contenzioso = " ";
    a.causale = "RP";
    a.year = "2024";
    a.number = "77";
    a.subject4.kind = -1; // no choice: a company
    a.subject4.cognome = "ACME";
    a.subject4.nome = "mai";
    TF23Data d = F23DataFromGenerico(a, *rows);
    EXPECT_EQ(d.Codice[1], "9876");
    EXPECT_EQ(d.Totale, Currency::fromCents(1250));
    EXPECT_FALSE(d.Soggetto4.IsPersona);

    f23test::RecordingPrints rec;
    F23Data = d;
    EXPECT_TRUE(PrintF23().isEmpty());
    EXPECT_EQ(rec.fields.size(), 62);
    EXPECT_EQ(rec.value("f23_banca"), "BANCA");
    EXPECT_EQ(rec.value("f23_contenzioso"), " ");
    EXPECT_EQ(rec.value("f23_causale"), "RP");
    EXPECT_EQ(rec.value("f23_codice1"), " ");
    EXPECT_EQ(rec.value("f23_importo2"), QString::fromUtf8("€ 12,50"));
    EXPECT_EQ(rec.value("f23_nome4"), " ");
    EXPECT_EQ(rec.value("f23_codice7"), " ");
    EXPECT_EQ(rec.value("f23_importototale"), QString::fromUtf8("€ 12,50"));
    F23Data = {};
}

TEST(F23GenericoFiles, RowsFileRoundTripPaddingAndTheSevenRowLimit)
{
    std::unique_ptr<MemTable> rows(CreateF23Rows(nullptr));
    SeedF23Rows(*rows);
    for (int i = 0; i < 3; ++i) {
        rows->moveTo(i);
        rows->edit();
        rows->setValue("codice", QString("C%1").arg(i));
        rows->setValue("desc", QString("riga %1").arg(i));
        rows->setValue("importo", 1.5 * (i + 1));
        rows->post();
    }
    const QString file = test::programDir() + "tre.f23imp";
    EXPECT_EQ(SaveF23RowsFile(*rows, file), "");
    EXPECT_TRUE(test::readFile(file).startsWith("codice;desc;importo;dest\r\nC0;riga 0;1,50;\r\n"));

    // A three-row file reads back as its three rows and four empty ones.
    test::writeFile(file, "codice;desc;importo;dest\r\nC0;riga 0;1,50;\r\nC1;;3,00;D\r\nC2;riga 2;;\r\n");
    std::unique_ptr<MemTable> back(CreateF23Rows(nullptr));
    EXPECT_EQ(LoadF23RowsFile(*back, file), "");
    ASSERT_EQ(back->recordCount(), 7);
    EXPECT_EQ(back->value(1, "dest").toString(), "D");
    EXPECT_FALSE(back->value(2, "importo").isValid());
    EXPECT_EQ(back->value(6, "codice").toString(), "");
    EXPECT_EQ(back->currentRow(), 0);

    // Eight rows do not fit the form: refused, the rows stay as they were.
    QByteArray eight = "codice;desc;importo;dest\r\n";
    for (int i = 0; i < 8; ++i)
        eight += "X;;1,00;\r\n";
    const QString big = test::writeFile("otto.f23imp", eight);
    const QString message = LoadF23RowsFile(*back, big);
    EXPECT_TRUE(message.contains("8 righe")) << message.toStdString();
    EXPECT_EQ(back->value(0, "codice").toString(), "C0");

    // A bad amount: the load message naming the file, rows unchanged.
    const QString bad = test::writeFile("rotto.f23imp", "codice;importo\r\nA;abc\r\n");
    EXPECT_TRUE(LoadF23RowsFile(*back, bad).startsWith("Errore nel caricamento del file " + bad + "."));
    EXPECT_EQ(back->value(0, "codice").toString(), "C0");

    // A ';' in a description is refused at the save with a message, and no file is written.
    back->moveTo(0);
    back->edit();
    back->setValue("desc", "a;b");
    back->post();
    const QString semi = test::programDir() + "punto.f23imp";
    EXPECT_FALSE(SaveF23RowsFile(*back, semi).isEmpty());
    EXPECT_FALSE(QFile::exists(semi));
}

TEST(F23GenericoFiles, AccountAndPaymentDataRoundTrip)
{
    const QString conto = test::programDir() + "banca.conto";
    EXPECT_EQ(SaveF23Account(conto, {"03069", " 0100", "CC \"7\" "}), "");
    F23Account a{"x", "y", "z"};
    EXPECT_EQ(LoadF23Account(conto, a), "");
    EXPECT_EQ(a.abi, "03069");
    EXPECT_EQ(a.cab, " 0100");
    EXPECT_EQ(a.cc, "CC \"7\" ");

    // A file holding only some values changes only those.
    const QString partial = test::writeFile("parte.conto", "[Main]\r\nVersion=1\r\n[cxf23gcc]\r\nText=99\r\n");
    EXPECT_EQ(LoadF23Account(partial, a), "");
    EXPECT_EQ(a.abi, "03069");
    EXPECT_EQ(a.cc, "99");
    // Not a file of ours, or none at all: the load message, nothing changed.
    const QString alien = test::writeFile("altro.conto", "[cxf23gcc]\r\nText=1\r\n");
    EXPECT_EQ(LoadF23Account(alien, a), F23LoadError(alien));
    EXPECT_EQ(LoadF23Account(test::programDir() + "manca.conto", a), F23LoadError(test::programDir() + "manca.conto"));
    EXPECT_EQ(a.cc, "99");

    std::unique_ptr<MemTable> tabA(CreateF23TabA(nullptr)), tabB(CreateF23TabB(nullptr));
    EXPECT_EQ(tabA->recordCount(), 7);
    EXPECT_EQ(tabB->recordCount(), 15);
    const QString dv = test::programDir() + "versamento.f23dv";
    EXPECT_EQ(SaveF23PaymentData(dv, {QVariant(12), "4", "RP", "2024", "123/A"}), "");
    F23PaymentData d;
    EXPECT_EQ(LoadF23PaymentData(dv, d, *tabA, *tabB), "");
    EXPECT_EQ(d.office.toLongLong(), 12);
    EXPECT_EQ(d.contenzioso, "4");
    EXPECT_EQ(d.causale, "RP");
    EXPECT_EQ(d.year, "2024");
    EXPECT_EQ(d.number, "123/A");

    // Blank boxes and no office round-trip as blanks and none.
    EXPECT_EQ(SaveF23PaymentData(dv, F23PaymentData{}), "");
    EXPECT_EQ(LoadF23PaymentData(dv, d, *tabA, *tabB), "");
    EXPECT_FALSE(d.office.isValid());
    EXPECT_EQ(d.contenzioso, " ");
    EXPECT_EQ(d.causale, " ");
    EXPECT_EQ(d.year, "");

    // A key that is not in the list refuses the whole file.
    d.year = "2020";
    const QString wrong = test::writeFile("sbagliato.f23dv", "[Main]\r\nVersion=1\r\n[cxF23gAnno]\r\nText=1999\r\n"
                                                             "[cxF23g9]\r\nEditValue=ZZ\r\n");
    EXPECT_EQ(LoadF23PaymentData(wrong, d, *tabA, *tabB), F23LoadError(wrong));
    EXPECT_EQ(d.year, "2020");
}

// A failed save names the system's reason, as every other save: a folder that is not there, a
// disk that fills up half-way (a file-size limit stands for it here). The file there before stays.
TEST(F23GenericoFiles, AFailedSaveNamesItsCause)
{
    const QString hint = QStringLiteral(".\r\nVerificare che il percorso di salvataggio sia valido e permetta la "
                                        "scrittura.");
    const F23Account account{"03069", "01000", "1000/77"};
    const F23PaymentData payment{QVariant(12), "4", "RP", "2024", "123/A"};
    const QString noFolder = test::programDir() + "manca/x";
    EXPECT_EQ(SaveF23Account(noFolder + ".conto", account),
              "Errore nel salvataggio del file " + noFolder + ".conto: " + qt_error_string(ENOENT) + hint);
    EXPECT_EQ(SaveF23PaymentData(noFolder + ".f23dv", payment),
              "Errore nel salvataggio del file " + noFolder + ".f23dv: " + qt_error_string(ENOENT) + hint);

    const QString conto = test::writeFile("pieno.conto", "il file di prima");
    const QString dv = test::writeFile("pieno.f23dv", "il file di prima");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG
    rlimit small = old;
    small.rlim_cur = 16; // both files take more
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString accountText = SaveF23Account(conto, account);
    const QString paymentText = SaveF23PaymentData(dv, payment);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(accountText, "Errore nel salvataggio del file " + conto + ": " + qt_error_string(EFBIG) + hint);
    EXPECT_EQ(paymentText, "Errore nel salvataggio del file " + dv + ": " + qt_error_string(EFBIG) + hint);
    EXPECT_EQ(test::readFile(conto), "il file di prima");
    EXPECT_EQ(test::readFile(dv), "il file di prima");
}
