#pragma once

// What the printed Modello 69 accepts: the check boxes each kind of act offers, and the
// number of boxed cells of the fields printed one character a cell. The wizard limits its
// editors to these cells; the template generator draws the same numbers of boxes.

// The wizard's act choice (cxAdempimento) and the boxes it shows.
struct Modello69ActBoxes {
    bool canoneConcordato = false; // cxCanConc
    bool usoAbitativo = false;     // cxUsoAbitativo
    bool conIva = false;           // cxConIva
};

// 0 proposta d'acquisto, 1 preliminare: no agreed rent, no VAT; 2 riduzione del canone:
// all three; 3 comodato: none. Any other value shows none. A box the act hides counts as
// unticked, whatever it held before the act was changed.
Modello69ActBoxes Modello69BoxesShown(int adempimento);

namespace Modello69Cells {
constexpr int CodiceFiscale = 16; // subjects, requester, delegate, deleganti
constexpr int Data = 8;           // ggmmaaaa
constexpr int Provincia = 2;
constexpr int Sesso = 1;
constexpr int CodiceNegozio = 4;
constexpr int CodComune = 5;
constexpr int TU = 1;
constexpr int IP = 1;
constexpr int SezUrbana = 3;
constexpr int Foglio = 4;
constexpr int Particella1 = 5;
constexpr int Particella2 = 4;
constexpr int Subalterno = 4;
constexpr int NumeroOrdine = 3; // subject and unit numbers, quadri B to F
} // namespace Modello69Cells
