#pragma once
#include "core/Currency.h"
#include "forms/f23/F23.h"
#include "forms/f23/F23ImmRules.h"
#include <QString>
#include <QVariant>

class MemTable;

// How the two F23 pages turn what they show into the one F23 record. Each starts from an
// empty record, so nothing of an earlier print of the other page is left in it.

// A subject of section 4 or 5: a person only for kind 0; sex "F" (0), "M" (1), or a blank
// when none was chosen; the birth date from the row's value (none when empty).
TF23Soggetto ToF23Soggetto(const F23SubjectValues &s);

// What the finish of the "F23 immobiliari" wizard reads.
struct F23ImmAnswers {
    int registrationType = -1; // cxRadioGroup9
    F23SubjectValues subject4, subject5;
    QString code;                       // cxf23cod
    QVariant amount;                    // cxf23imp (Currency or null)
    bool row109TShown = false;          // cx109T_F23 visible
    QVariant amount109T;                // cx109T_F23
    bool feesPageEnabled = false;       // page 20
    QVariant fees964T;                  // cxImp964t
    QVariant penalty;                   // cxf23sanzione
    QVariant interest;                  // cxf23interessi
    bool referencesPageEnabled = false; // page 23
    QString year, series, number;       // cxAnno, cxSerie, cxNumero
    QString variation;                  // cxedVar
    QString officeCode;                 // code of the office chosen in cxUff
    QString concessionario, banca, agenzia, agProv, abi, cab, cc;
};
TF23Data F23DataFromWizard(const F23ImmAnswers &a);

// What the print of the "F23 generico" page reads besides the amount rows.
struct F23GenericoAnswers {
    QString concessionario, delega, riferimento, agenzia, agProv, abi, cab, cc;
    QString officeCode;   // code of the office chosen in cxF23g6
    QVariant contenzioso; // key of box 8 (a taba id)
    QVariant causale;     // key of box 9 (a tabB id)
    QString year, number; // box 10
    F23SubjectValues subject4, subject5;
};
// The amount rows are the first seven of dxf23 (codice, desc, importo, dest), in its order.
TF23Data F23DataFromGenerico(const F23GenericoAnswers &a, const MemTable &rows);
