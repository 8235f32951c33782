#include "data/Tdma.h"
#include "core/Services.h"
#include "core/Variants.h"
#include "core/WaitPopup.h"
#include "data/AdbSchema.h"
#include "data/BankDirectory.h"
#include "data/DatabaseError.h"
#include "data/IdentifierChecks.h"
#include "data/SqlDatabase.h"
#include "data/SqlTable.h"
#include "data/SqlTableModel.h"
#include "data/VatOfficeIndex.h"
#include <memory>
#include <optional>

Tdma *dma = nullptr;

Tdma::Tdma(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dma"));
    ADOConnection1 = new SqlDatabase(AdbDefinition(), this);
    ADOConnection1->setObjectName(QStringLiteral("ADOConnection1"));
    auto table = [this](const char *name, const QString &tableName) {
        auto *t = new SqlTable(ADOConnection1, tableName, this);
        t->setObjectName(QString::fromLatin1(name));
        return t;
    };
    tblcomuni = table("tblcomuni", QStringLiteral("comuni"));
    tblstati = table("tblstati", QStringLiteral("stati"));
    tblProvs = table("tblProvs", QStringLiteral("provs"));
    tblBanche = table("tblBanche", QStringLiteral("banche"));
    tblAgenzie = table("tblAgenzie", QStringLiteral("agenzie"));
    tblUffIVA = table("tblUffIVA", QStringLiteral("uffiva"));
    tblCodeUffici = table("tblCodeUffici", QStringLiteral("codeuffici"));
    tblCodeUffici->addCalculatedField(QStringLiteral("desc"), &Tdma::tblCodeUffici_CalcFields, 50);
    dsComuni = tblcomuni->model();
    dsStati = tblstati->model();
    dsCodeUffici = tblCodeUffici->model();
    dsComuni->setObjectName(QStringLiteral("dsComuni"));
    dsStati->setObjectName(QStringLiteral("dsStati"));
    dsCodeUffici->setObjectName(QStringLiteral("dsCodeUffici"));
    m_banks = std::make_unique<BankDirectory>(tblBanche, tblAgenzie);
    m_vatOffices = std::make_unique<VatOfficeIndex>(tblUffIVA);
}

Tdma::~Tdma()
{
    m_banks.reset();
    m_vatOffices.reset();
    // The tables go before the connection they read.
    for (SqlTable *t : {tblcomuni, tblstati, tblProvs, tblBanche, tblAgenzie, tblUffIVA, tblCodeUffici})
        delete t;
    delete ADOConnection1;
}

QVariant Tdma::tblCodeUffici_CalcFields(const SqlTable &table, int row)
{
    return VarToStrSafe(table.value(row, QStringLiteral("descrizione"))) + QStringLiteral(" - ") +
           VarToStrSafe(table.value(row, QStringLiteral("code")));
}

bool Tdma::isOpen() const
{
    // Asked by every IBAN check: plain tests, no list made.
    return ADOConnection1->isOpen() && tblcomuni->isActive() && tblstati->isActive() && tblProvs->isActive() &&
           tblBanche->isActive() && tblAgenzie->isActive() && tblUffIVA->isActive() && tblCodeUffici->isActive();
}

void Tdma::OpenDatabase()
{
    const SqlTable *tables[] = {tblcomuni, tblstati, tblProvs, tblBanche, tblAgenzie, tblUffIVA, tblCodeUffici};
    // Loading the tables is most of the work of opening: the popup covers both.
    std::unique_ptr<WaitScope> wait;
    if (!isOpen())
        wait = std::make_unique<WaitScope>(QStringLiteral("Apertura del database"));
    if (!ADOConnection1->isOpen())
        ADOConnection1->open();
    for (const SqlTable *t : tables)
        const_cast<SqlTable *>(t)->open();
}

bool Tdma::OpenDatabaseOrReport()
{
    return RunReportingDatabaseError([this] { OpenDatabase(); });
}

bool Tdma::IsProvince(const QString &sigla)
{
    if (!m_provinces) {
        OpenDatabase();
        QSet<QString> known;
        for (int r = 0; r < tblProvs->recordCount(); ++r)
            known.insert(VarToStrSafe(tblProvs->value(r, QStringLiteral("sigla"))).trimmed().toUpper());
        const int prov = tblcomuni->fieldIndex(QStringLiteral("prov"));
        for (int r = 0; r < tblcomuni->recordCount(); ++r)
            known.insert(VarToStrSafe(tblcomuni->value(r, prov)).trimmed().toUpper());
        // Sigle abolished before the municipality data was drawn up (Sardinia's 2005-2016 provinces:
        // L.R. Sardegna 9/2001, dropped by L.R. 2/2016): files written while they stood keep loading clean.
        for (const char *gone : {"CI", "VS", "OG", "OT"})
            known.insert(QString::fromLatin1(gone));
        known.remove(QString());
        m_provinces = std::move(known);
    }
    return m_provinces->contains(sigla.trimmed().toUpper());
}

QString ProvinceEntryError(const QString &text, ProvinceField field)
{
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        return {};
    if (t == QLatin1String("EE")) {
        if (field == ProvinceField::BirthPlace)
            return {};
        return QStringLiteral("La sigla «EE» vale solo per un luogo di nascita all'estero: qui va la sigla di una "
                              "provincia italiana");
    }
    try {
        if (!dma || dma->IsProvince(t))
            return {};
    } catch (const DatabaseError &) {
        return {}; // an unreadable database is reported where it is opened, not held against an entry
    }
    return QStringLiteral("La sigla «%1» non è una provincia italiana").arg(text.trimmed());
}

void Tdma::CheckCodiceFiscale(const QString &CF, QString &ErrorText) const { ErrorText = CodiceFiscaleError(CF); }

void Tdma::DecodeCodiceFiscale(const QString &CF, bool &Female, QDate &BirthDate, QString &Stato, QString &Comune,
                               QString &Prov)
{
    Female = false;
    BirthDate = QDate();
    Stato.clear();
    Comune.clear();
    Prov.clear();
    const CodiceFiscaleInfo info = ReadCodiceFiscale(CF, Clock::today());
    OpenDatabase();
    if (!info.placeCode.startsWith(QLatin1Char('Z'))) {
        Stato = QStringLiteral("ITALIA");
        if (tblcomuni->locate(QStringLiteral("cf"), info.placeCode)) {
            Prov = VarToStrSafe(tblcomuni->value(QStringLiteral("prov")));
            Comune = VarToStrSafe(tblcomuni->value(QStringLiteral("comune")));
        }
    } else {
        if (tblstati->locate(QStringLiteral("codice"), info.placeCode))
            Stato = VarToStrSafe(tblstati->value(QStringLiteral("stato")));
        Prov = QStringLiteral("EE");
    }
    Female = info.female;
    BirthDate = info.birthDate;
}

int Tdma::pickRow(SqlTable *table, const QList<int> &rows, const QDate &on, const QString &prov) const
{
    if (rows.size() <= 1)
        return rows.isEmpty() ? -1 : rows.first();
    // Names repeat across provinces and over time (a municipality merged into a new one of
    // the same name): prefer the given province, then the place that existed on the date,
    // then one that still exists.
    QList<int> candidates = rows;
    const int provField = table->fieldIndex(QStringLiteral("prov"));
    if (!prov.isEmpty() && provField >= 0) {
        QList<int> sameProv;
        for (int r : rows)
            if (VarToStrSafe(table->value(r, provField)) == prov)
                sameProv << r;
        if (!sameProv.isEmpty())
            candidates = sameProv;
    }
    const int dal = table->fieldIndex(QStringLiteral("dal"));
    const int al = table->fieldIndex(QStringLiteral("al"));
    auto existedOn = [&](int r) {
        const QVariant from = table->value(r, dal);
        const QVariant to = table->value(r, al);
        return (VarIsNull(from) || from.toDate() <= on) && (VarIsNull(to) || on < to.toDate());
    };
    for (int r : candidates)
        if (existedOn(r))
            return r;
    for (int r : candidates)
        if (VarIsNull(table->value(r, al)))
            return r;
    return candidates.first();
}

void Tdma::ComputeCodiceFiscale(const QString &Cognome, const QString &Nome, bool Female, const QDate &BirthDate,
                                const QString &Comune, const QString &Stato, QString &CF, const QString &Prov)
{
    CF.clear();
    const QString comune = TrimControls(Comune).toUpper();
    const QString stato = TrimControls(Stato).toUpper();
    OpenDatabase();
    QString place;
    if (!stato.isEmpty() && stato != QLatin1String("ITALIA")) {
        const int r = pickRow(tblstati, tblstati->findRows(QStringLiteral("stato"), stato), BirthDate, QString());
        if (r < 0)
            return;
        tblstati->setCurrentRow(r);
        place = VarToStrSafe(tblstati->value(QStringLiteral("codice")));
    } else {
        const int r = pickRow(tblcomuni, tblcomuni->findRows(QStringLiteral("comune"), comune), BirthDate,
                              TrimControls(Prov).toUpper());
        if (r < 0)
            return;
        tblcomuni->setCurrentRow(r);
        place = VarToStrSafe(tblcomuni->value(QStringLiteral("cf")));
    }
    CF = BuildCodiceFiscale(Cognome, Nome, Female, BirthDate, place);
}

void Tdma::CheckPartitaIVA(const QString &PIVA, QString &Office, QString &ErrorText)
{
    Office.clear();
    ErrorText = PartitaIVAError(PIVA);
    const QStringView s = TrimmedControls(PIVA);
    if (!ErrorText.isEmpty() || s.isEmpty())
        return;
    if (!isOpen())
        OpenDatabase();
    // a checked number: eleven digits, the office code is the eighth to tenth
    const int code = (s[7].unicode() - '0') * 100 + (s[8].unicode() - '0') * 10 + (s[9].unicode() - '0');
    Office = m_vatOffices->text(m_vatOffices->row(code));
}

void Tdma::CheckIBAN(const QString &IBAN, QString &ABI, QString &CAB, QString &Conto, QString &CIN, QString &Bank,
                     QString &Branch, QString &ErrorText)
{
    ABI.clear();
    CAB.clear();
    Conto.clear();
    CIN.clear();
    Bank.clear();
    Branch.clear();
    const IbanText n(IBAN);
    ErrorText = n.error();
    if (!ErrorText.isEmpty())
        return;
    const QStringView text = n.text();
    IbanParts parts = SplitIban(text);
    ABI = std::move(parts.abi);
    CIN = std::move(parts.cin);
    CAB = std::move(parts.cab);
    Conto = std::move(parts.conto);
    // Bank and branch codes mean something only in an Italian IBAN.
    if (!n.isItalian())
        return;
    std::optional<WaitScope> wait; // up while the database opens and the first search runs
    if (!isOpen()) {
        wait.emplace(QStringLiteral("Ricerca dell'agenzia"));
        OpenDatabase();
    }
    // A search moves the table's current record, as the lists bound to it expect.
    // An Italian IBAN that passed has its 27 characters, all 0-9 and A-Z: ABI and CAB pack
    // without checks.
    Q_ASSERT(text.size() == 27);
    const auto *chars = reinterpret_cast<const char16_t *>(text.utf16());
    const quint64 abiCode = PackPlainIbanCode(chars + 5);
    const int bank = m_banks->bankRow(BankDirectory::bankKeyOfAbi(abiCode, 5));
    if (bank < 0)
        return;
    tblBanche->setCurrentRow(bank);
    Bank = m_banks->bankName(bank);
    const int branch = m_banks->branchRow(BankDirectory::branchKey(abiCode, PackPlainIbanCode(chars + 10)));
    if (branch < 0)
        return;
    tblAgenzie->setCurrentRow(branch);
    Branch = m_banks->branchText(branch);
}
