#pragma once
#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class BankDirectory;
class VatOfficeIndex;
class SqlDatabase;
class SqlTable;
class SqlTableModel;

// Reference data of adb.sqlite (municipalities, foreign states, provinces, banks, bank
// branches, VAT offices, revenue-agency offices) and the checks of Italian identifiers
// built on it. Created closed; the database opens on first need. A database that cannot be
// opened or read throws DatabaseError (its message names the file) to the caller; no
// message box is shown here apart from the wait popup.
class Tdma : public QObject {
    Q_OBJECT
public:
    explicit Tdma(QObject *owner = nullptr);
    ~Tdma() override;

    SqlDatabase *ADOConnection1;
    SqlTable *tblcomuni;
    SqlTable *tblstati;
    SqlTable *tblProvs;
    SqlTable *tblBanche;
    SqlTable *tblAgenzie;
    SqlTable *tblUffIVA;
    SqlTable *tblCodeUffici; // with the calculated field "desc"
    SqlTableModel *dsComuni;
    SqlTableModel *dsStati;
    SqlTableModel *dsCodeUffici;

    // Connects (with the wait popup) when not yet connected and makes the seven tables active.
    void OpenDatabase();
    bool isOpen() const;
    // For handlers: OpenDatabase, showing a failure as an error message; false when not open.
    bool OpenDatabaseOrReport();

    // Outputs are cleared first, so nothing undefined is ever left in them.
    void CheckCodiceFiscale(const QString &CF, QString &ErrorText) const;
    void DecodeCodiceFiscale(const QString &CF, bool &Female, QDate &BirthDate, QString &Stato, QString &Comune,
                             QString &Prov);
    // Prov (optional) picks among municipalities of the same name; among several it also
    // prefers the one that existed on the birth date.
    void ComputeCodiceFiscale(const QString &Cognome, const QString &Nome, bool Female, const QDate &BirthDate,
                              const QString &Comune, const QString &Stato, QString &CF,
                              const QString &Prov = QString());
    void CheckPartitaIVA(const QString &PIVA, QString &Office, QString &ErrorText);
    void CheckIBAN(const QString &IBAN, QString &ABI, QString &CAB, QString &Conto, QString &CIN, QString &Bank,
                   QString &Branch, QString &ErrorText);

    // A province's sigla the municipality data knows: the provinces of today, those its
    // municipalities belonged to and the few abolished before the data was drawn up (a file saved
    // under an earlier province still loads clean).
    bool IsProvince(const QString &sigla);

    // "desc" of an office: descrizione + " - " + code (Null counts as '').
    static QVariant tblCodeUffici_CalcFields(const SqlTable &table, int row);

private:
    std::unique_ptr<BankDirectory> m_banks;       // the bank look-up of CheckIBAN
    std::unique_ptr<VatOfficeIndex> m_vatOffices; // the office look-up of CheckPartitaIVA
    std::optional<QSet<QString>> m_provinces;     // read once: the data does not change while running
    int pickRow(SqlTable *table, const QList<int> &rows, const QDate &on, const QString &prov) const;
};

extern Tdma *dma;

// What a province field is for: "EE" stands for a birth place abroad, never for an Italian place.
enum class ProvinceField { Italian, BirthPlace };
// The check of every province field, judged as typed: '' for an empty entry, a province the
// municipality data knows (see Tdma::IsProvince) or "EE" where a birth place abroad is meant,
// else the reason. Nothing is refused when the municipality data cannot be read.
QString ProvinceEntryError(const QString &text, ProvinceField field);
