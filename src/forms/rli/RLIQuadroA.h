#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// Quadro A of the Modello RLI, the rules without widgets.

// Enabled state and captions of the later-fulfilment sheet for one kind of fulfilment
// (the value of Adempimento1). A control that is off is disabled with its label; the date
// (Adempimento5), the extension and the succession types are also emptied when off; the
// regime (CedolareSecca) is set to 0 when off; the amount, the year and the renegotiation
// dates keep their values. An empty caption leaves the label as it is.
struct RLIFulfilmentLayout {
    bool dateOn = true; // cxLabel198 + Adempimento5
    QString dateCaption;
    bool amountOn = true; // cxLabel201 + Adempimento6
    QString amountCaption;
    bool prorogaOn = true;   // latipologiaproroga + tipologiaproroga
    bool subentroOn = true;  // laTipologiasubentro + tipologiasubentro
    bool annualitaOn = true; // cxLabel197 + Adempimento4
    bool cedolareOn = true;  // laCedolareSecca + CedolareSecca
    bool rinegOn = true;     // laInizioRineg, InizioRineg, laStipulaRineg, StipulaRineg
};

// The layout of a kind 1..8; none for any other value (the controls keep their state).
std::optional<RLIFulfilmentLayout> RLIFulfilmentLayoutFor(int kind);

// The later-fulfilment values as the sheet holds them (null: no value).
struct RLIFulfilmentValues {
    int kind = 0;                 // Adempimento1
    QVariant tipologiaProroga;    // tipologiaproroga
    QVariant tipologiaSubentro;   // tipologiasubentro
    QVariant cedolareSecca;       // CedolareSecca
    QString tardiva;              // Tardiva
    bool cdc = false;             // Adempimento3
    QVariant annualita;           // Adempimento4
    QVariant inizioRineg;         // InizioRineg
    QVariant dataAdempimento;     // Adempimento5
    QVariant corrispettivo;       // Adempimento6 (Currency)
    QString codiceUfficio;        // Adempimento7
    QVariant anno;                // Adempimento8
    QString serie;                // Adempimento9
    QString numero;               // Adempimento10
    QString sottonumero;          // Adempimento11
    QString codiceIdentificativo; // Adempimento12
    QVariant stipulaRineg;        // StipulaRineg
};

// What the print may take: a field the kind disables carries no value (the regime 0), even
// when a value typed under another kind is still in its control.
RLIFulfilmentValues RLICarriedFulfilment(const RLIFulfilmentValues &sheet);

// Whether the quadro E tab is shown for a value of "Casi particolari" (1 and 3).
bool RLIQuadroEShown(const QVariant &casiParticolari);
