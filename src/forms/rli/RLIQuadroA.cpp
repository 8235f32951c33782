#include "forms/rli/RLIQuadroA.h"
#include "core/Variants.h"

std::optional<RLIFulfilmentLayout> RLIFulfilmentLayoutFor(int kind)
{
    RLIFulfilmentLayout l;
    const QString proroga = QStringLiteral("Data di fine proroga");
    const QString cessione = QStringLiteral("Corrispettivo cessione");
    // Off by default for every kind but the one that uses them.
    l.prorogaOn = l.subentroOn = l.annualitaOn = l.rinegOn = l.amountOn = false;
    switch (kind) {
    case 1: // Annualità successiva
        l.dateOn = false;
        l.dateCaption = proroga;
        l.amountCaption = cessione;
        l.annualitaOn = true;
        break;
    case 2: // Proroga
        l.dateCaption = proroga;
        l.prorogaOn = true;
        break;
    case 3: // Cessione
        l.dateCaption = QStringLiteral("Data di cessione");
        l.amountOn = true;
        l.amountCaption = cessione;
        break;
    case 4: // Risoluzione
    case 7: // Risoluzione con pagamento contestuale del corrispettivo
        l.dateCaption = QStringLiteral("Data di risoluzione");
        l.amountOn = true;
        l.amountCaption = QStringLiteral("Corrispettivo risoluzione");
        l.cedolareOn = false;
        break;
    case 5: // Conguaglio d'imposta
        l.dateOn = false;
        l.dateCaption = QStringLiteral("Data");
        l.amountCaption = cessione;
        l.cedolareOn = false;
        break;
    case 6: // Subentro
        l.dateCaption = QStringLiteral("Data di subentro");
        l.amountCaption = cessione;
        l.subentroOn = true;
        break;
    case 8: // Rinegoziazione canone
        l.dateCaption = QStringLiteral("Data di fine canone rinegoziato");
        l.amountOn = true;
        l.amountCaption = QStringLiteral("Canone rinegoziato");
        l.rinegOn = true;
        break;
    default:
        return std::nullopt;
    }
    return l;
}

RLIFulfilmentValues RLICarriedFulfilment(const RLIFulfilmentValues &sheet)
{
    RLIFulfilmentValues v = sheet;
    const std::optional<RLIFulfilmentLayout> l = RLIFulfilmentLayoutFor(sheet.kind);
    if (!l)
        return v;
    if (!l->dateOn)
        v.dataAdempimento = QVariant();
    if (!l->amountOn)
        v.corrispettivo = QVariant();
    if (!l->prorogaOn)
        v.tipologiaProroga = QVariant();
    if (!l->subentroOn)
        v.tipologiaSubentro = QVariant();
    if (!l->annualitaOn)
        v.annualita = QVariant();
    if (!l->cedolareOn)
        v.cedolareSecca = 0;
    if (!l->rinegOn) {
        v.inizioRineg = QVariant();
        v.stipulaRineg = QVariant();
    }
    return v;
}

bool RLIQuadroEShown(const QVariant &casiParticolari)
{
    const int v = VarToIntSafe(casiParticolari);
    return v == 1 || v == 3;
}
