#pragma once
#include "core/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

class DocManager;
class RateTable;

// The six periods of cxmBase and cxMCadenzaRate: caption and months of one amount.
QList<std::pair<QString, int>> IstatLetterPeriods();

// Everything the ISTAT adjustment letter is made of, as the wizard holds it.
struct IstatLetterData {
    int tipo = 0; // 0 person, otherwise a company or other body
    QString nome, cognome, indirizzo, civico, interno, cap, comune, prov;
    Currency canonePrecedente;         // cxMIstatCanone
    Currency canoneAggiornato;         // cxMIstatAggiornato
    int percentualeIstat = 75;         // cxMIstatPerc
    QDate mese;                        // cxMIndiceIstat; invalid when none is chosen
    QVariant variazione;               // that month's variation; invalid when the month is missing or has none
    Currency spese;                    // cxSpese
    int baseMesi = 0;                  // cxmBase: months of one rent amount (0: no choice)
    int rataMesi = 0;                  // cxMCadenzaRate: months of one instalment (0: no choice)
    Currency imposta;                  // cxMImposta, the yearly registration tax
    double percentualeConduttore = 50; // cxSpinEdit3
    double tassaRegistro = 2;          // cxSpinEdit2
    bool interessi = false;            // cxCheckBox1
    QVariant cauzione;                 // cxMCauzione (Currency), invalid when empty
    QDate cadenza;                     // cxCadenza
};

// The checks of the wizard's pages: the message that stops it, or an empty text.
QString CheckIstatLetterRentBase(int baseMesi);            // "Dati dell'aggiornamento"
QString CheckIstatLetterInstalments(int rataMesi);         // "Cadenza delle rate di pagamento canone"
QString CheckIstatLetterDeposit(const IstatLetterData &d); // "Interessi legali sulla cauzione"

// Legal interest on the deposit over the contract year that ends the day before cadenza:
// each rate period of the table counts its own days, a year is always 365 days, and the
// sum is kept in currency after every addition.
Currency IstatLetterDepositInterest(Currency deposit, const QDate &cadenza, const RateTable &rates);
// First day of that year: cadenza one year earlier (29 February gives 28 February).
QDate IstatLetterInterestStart(const QDate &cadenza);

// The letter's field writes in their order, with the rows to drop registered on the way.
void FillIstatLetterFields(DocManager &manager, const IstatLetterData &d, const RateTable &rates);

// Fills a new copy of the template "aggiornamento-istat", drops the rows of what the letter
// leaves out, saves it and brings it to the front. Answers the messages to show, in order
// (the engine's own message first, then "Errore nella stampa: ..."); none on success or when
// the user closed the office question. After a failure the document is closed unsaved.
QStringList PrintIstatLetter(const IstatLetterData &d);
