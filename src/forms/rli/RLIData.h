#pragma once
#include "core/Currency.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

class MemTable;

// The plain data objects the Modello RLI print reads: one per block of quadro A. A null
// QDate is "no date"; every other field starts at 0, empty or false.

// General contract data.
struct TGenerali {
    bool PagamentoInteraDurata = false;
    int EventiEccezionali = 0;
    int CasiParticolari = 0;
    int Esenzioni = 0;
    Currency Canone;
    Currency ImportoGaranzia;
    QString CFGarante;
    int TipoGaranzia = 0;
    QString CFSecondoGarante;
    bool CondizioneSospensiva = false;
    bool ClausolaPenale = false;
    bool ContrattoIndeterminato = false;
    bool GarIVA = false;
};

// Registration data.
struct TRegistrazione {
    QString CodiceUfficio;
    QString TipologiaContratto;
    int NumeroPagine = 0;
    int NumeroCopie = 0;
    QDate DataInizio;
    QDate DataFine;
    QDate DataStipula;
    int CampoRegistrazione8 = 0;
    int ScrittePrivate = 0;
    int RicevuteQuietanze = 0;
    int MappeDisegni = 0;
    bool SoggettoIVA = false;
};

// Later fulfilment (Sezione II only).
struct TAdempiemento {
    int TipoAdempimento = 0;
    int TipologiaProroga = 0;
    int TipologiaSubentro = 0;
    int CedolareSecca = 0;
    bool CDC = false;
    int TardivaAnnualita = 0;
    int Annualita = 0;
    QDate InizioRineg;
    QDate DataAdempimento;
    Currency Corrispettivo;
    QString CodiceUfficio;
    int Anno = 0;
    QString Serie;
    QString Numero;
    QString Sottonumero;
    QString CodiceIdentificativo;
};

// Applicant (always present).
struct TRichierente {
    QString Cognome;
    QString Nome;
    int TipoRichiedente = 0;
    QString CF;
};

// Legal representative.
struct TRapresentanteLeggale {
    QString Cognome;
    QString Nome;
    QString CF;
    int CodiceCarica = 0;
};

// Delegation.
struct TDelega {
    QString Firma;
    QString CF;
};

// Commitment to electronic filing.
struct TPresentazioneTelematica {
    QDate DataImpegno;
    QString CF;
    QString Firma;
    int TipoImpegno = 0;
};

// Taxes.
struct TImposte {
    Currency ImpostaRegistro;
    Currency ImpostaBollo;
    Currency SanzioniRegistro;
    Currency SanzioniBollo;
    Currency InteressiRegistro;
    Currency InteressiBollo;
};

// Everything one print takes; the optional blocks are absent when the form leaves them out.
struct RLIPrintObjects {
    std::optional<TRegistrazione> registrazione;
    std::optional<TAdempiemento> adempimento;
    std::optional<TRichierente> richiedente;
    std::optional<TRapresentanteLeggale> rappresentante;
    std::optional<TDelega> delega;
    std::optional<TPresentazioneTelematica> presentazione;
    std::optional<TImposte> imposte;
    std::optional<TGenerali> generali;
};

// A text that should hold a whole number and does not.
class RLIConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 0 for a text that is empty once blanks and control characters are trimmed; otherwise the
// whole number it holds. Throws RLIConversionError when it holds anything else.
int RLITextToInt(const QString &text);
// 0 for no value, else the value as a number.
double RLIFloatOrZero(const QVariant &value);
// An amount of an editor as money with four decimals (no value: 0).
Currency RLIAmount(const QVariant &value);
// A date of an editor; no value (or no date) gives the null date.
QDate RLIDate(const QVariant &value);

// The reason a codice fiscale or partita IVA is wrong; empty for a valid or empty code.
// Blanks and dots are ignored; a code that begins with a digit is a partita IVA.
QString CheckFiscalCode(const QString &code);

// Appends a quadro E row (anno = year - 1) when the amount has a value.
void AddScalettaRow(MemTable &scaletta, const QVariant &amount, int year);

// What quadro A must declare for the flat-rate option, from the lease rows of quadro D:
// the regime (CedolareSecca) and the extension type (tipologiaproroga).
struct RLIFlatRate {
    int regime = 3;
    int proroga = 1;
};
// None with the option (or no rows): 3, 1; some: 2, 3; all: 1, 2.
RLIFlatRate RLIExpectedFlatRate(bool someWith, bool someWithout);
// The same from the lease table (walked from the first row, its grid standing still).
RLIFlatRate RLIExpectedFlatRate(MemTable &leases);
