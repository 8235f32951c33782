#pragma once
#include "forms/rli/RLIData.h"
#include "forms/rli/RLIQuadroA.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <array>

class SqlTable;
class Tdm_RLI;

// The values of quadro A and quadro E as the RLI page holds them, read before the print.
// Texts are the editors' texts; QVariants are the editors' values (null: no value).
struct RLIQuadroAInput {
    // Dati generali
    bool generali1 = false; // Pagamento intera durata
    QString generali2;      // Eventi eccezionali
    QVariant casiparticolari;
    QVariant esenzioni;
    QVariant registrazione2;  // Tipologia di contratto
    QVariant registrazione3;  // Dal
    QVariant registrazione4;  // Al
    QVariant registrazione8;  // Importo del canone
    QVariant registrazione10; // Importo garanzia
    QString registrazione11;  // CF del garante
    QVariant cbiTipogaranzia;
    QString registrazione14; // CF del secondo garante
    bool penale = false;
    bool cbCont = false;
    bool gariva = false;
    int sezione = 0; // RadioGroup1: 0 Sezione I, 1 Sezione II

    // Sezione I
    QVariant registrazione1;           // office key
    const SqlTable *offices = nullptr; // the office table the key belongs to
    QString registrazione5;            // N. pagine
    QString registrazione6;            // N. copie
    QVariant registrazione9;           // Data stipula
    bool registrazione12 = false;      // soggetto IVA
    bool registrazione15 = false;      // condizione sospensiva
    QString registrazione16, registrazione17, registrazione18;

    // Sezione II, as the page hands it to the print (fields the kind disables empty).
    RLIFulfilmentValues fulfilment;

    // Sezione III and the other subject groups.
    QString richiedente1, richiedente2, richiedente4; // Cognome, Nome, CF
    QVariant richiedente3;                            // Tipo soggetto
    QString rappresentante1, rappresentante2, rappresentante3;
    QVariant rappresentante4;   // Codice carica
    QString delega1, delega2;   // CF, Firma
    QString impegno1, impegno4; // CF, Firma
    QVariant impegno2;          // Tipo impegno
    QVariant impegno3;          // Data impegno

    // Imposte: Imposta1 .. Imposta6.
    std::array<QVariant, 7> imposta{};

    // Quadro E: whether its tab is shown and the rents a[2] .. a[9].
    bool quadroEVisible = false;
    std::array<QVariant, 10> a{};
};

// One message of the walk: a warning (the print goes on) or a stop (nothing is printed).
struct RLIMessage {
    QString text;
    bool stop = false;
};

struct RLIValidation {
    RLIPrintObjects objects;
    QList<RLIMessage> messages; // in the order they arose; a stop is always the last
    bool stopped = false;
};

// The checks before the print, in the form's order: the guarantors' codes (stop), the
// subjects' codes (warnings), the codes of quadro B, the flat-rate choice against quadro D
// (stop), the codes of the declarations, then quadro E into dxScaletta. Builds the data
// objects; a field that holds no whole number, or a required choice left empty, stops the
// walk with one message naming it. The module's grids stand still during the walks and
// follow again on every way out.
RLIValidation ValidateRLI(const RLIQuadroAInput &input, Tdm_RLI &module);
