#pragma once
#include "core/Currency.h"
#include <QString>

// The values one Modello 69 print takes from its wizard, in the wizard's order.
struct Modello69Request {
    int Adempimento = 0;           // kind of fulfilment, 0..3 (every kind prints as a registration)
    bool CanoneConcordato = false; // agreed rent
    double DataStipula = 0;        // day count since 1899-12-30; 0 = none
    bool UsoAbitativo = false;     // residential lease
    bool CompilaQuadroC = false;   // quadro C is filled
    bool DatiPagina3 = false;      // page 3 carries data (delegation, or delegation and quadri E, F)
    bool SoloDelega = false;       // page 3 carries the delegation only
    bool ConIva = false;           // contract subject to VAT
    QString TipoAtto;
    QString UfficioAgenzia;
    QString Richiedente;
    QString CodiceNegozio;
    QString DelegatoNome;
    QString DelegatoCognome;
    QString DelegatoCF;
    Currency Valore;
};
