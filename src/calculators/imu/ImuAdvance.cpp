#include "calculators/imu/ImuAdvance.h"
#include "calculators/MoneyMath.h"
#include "calculators/interest/InterestWalk.h"
#include "calculators/interest/RateTables.h"
#include "calculators/ravvedimento/SanctionScales.h"
#include "core/ItalianFormat.h"
#include "core/Rounding.h"
#include "platform/MemTable.h"
#include <QVariantMap>

namespace {
// Main home of category A/1, A/8 or A/9 and its appurtenances: 5 per mille (L. 160/2019, art. 1 c. 748).
constexpr double kMainHomeRate = 5;
// Farm land (L. 160/2019, art. 1 c. 752) and the State's share of group D (c. 753).
constexpr double kFarmLandRate = 7.6;
constexpr double kStateShareRate = 7.6;
// Rural buildings for farming: 1 per mille (L. 160/2019, art. 1 c. 750).
constexpr double kRuralRate = 1;

Currency keep4(long double v) { return Currency::fromDouble(v); }
Currency upToCents(long double v) { return Currency::fromDouble(RoundUpToCents(v)); }

bool isHome(int k) { return k == ImuKind::AbitazioniPregio || k == ImuKind::AbitazioniNonPregio; }
bool hasStateShare(int k)
{
    return k == ImuKind::Capannoni || k == ImuKind::Banche || k == ImuKind::FabbricatiProduttivi;
}

// Revaluation and multiplier of the cadastral income, by kind.
struct BaseRule {
    long double revaluation;
    long double multiplier;
};

std::optional<BaseRule> baseRule(int k)
{
    switch (k) {
    case ImuKind::AbitazioniPregio:
    case ImuKind::Pertinenze:
    case ImuKind::AbitazioniNonPregio:
    case ImuKind::RuraliStrumentali:
        return BaseRule{1.05L, 160};
    case ImuKind::Uffici:
    case ImuKind::Banche:
        return BaseRule{1.05L, 80};
    case ImuKind::Negozi:
        return BaseRule{1.05L, 55};
    case ImuKind::Laboratori:
    case ImuKind::Collegi:
        return BaseRule{1.05L, 140};
    case ImuKind::Capannoni:
        return BaseRule{1.05L, 65};
    case ImuKind::TerreniNonDiretti:
        return BaseRule{1.25L, 135};
    case ImuKind::TerreniDiretti:
        return BaseRule{1.25L, 110};
    case ImuKind::FabbricatiProduttivi:
        return BaseRule{1.05L, 60};
    default:
        return std::nullopt; // building land: the market value
    }
}

// The year's tax at a rate (per mille) for the share and the months held.
Currency yearTax(Currency base, double rate, double perc, int months)
{
    const Currency q = keep4(base.toLongDouble() * rate / 1000);
    return upToCents(static_cast<long double>(perc) * q.toLongDouble() / 100 * months / 12);
}
} // namespace

const QList<ImuKindItem> &ImuKindItems()
{
    static const QList<ImuKindItem> items = {
        {ImuKind::AbitazioniPregio, QStringLiteral("Abitazioni di pregio (categorie catastali: A/1, A/8 e  A/9)")},
        {ImuKind::AbitazioniNonPregio, QStringLiteral("Abitazioni non di pregio (categorie da A/2 a A/7)")},
        {ImuKind::Pertinenze,
         QStringLiteral("Box auto, magazzini, posti auto, tettoie (categorie catastali: C/2, C/6 e C/7)")},
        {ImuKind::Uffici, QStringLiteral("Uffici (categoria catastale A/10)")},
        {ImuKind::Negozi, QStringLiteral("Negozi (categoria catastale C/1)")},
        {ImuKind::Laboratori,
         QStringLiteral("Laboratori artigiani, palestre e stabilmenti senza fine di lucro (C/3, C4 e C/5)")},
        {ImuKind::Capannoni,
         QStringLiteral("Capannoni industriali, fabbriche, centri commerciali, ecc. (da D/1 a D/9 escluso D/5)")},
        {ImuKind::Banche, QStringLiteral("Istituti di credito, cambio e assicurazione (categoria catastale D/5)")},
        {ImuKind::Collegi, QStringLiteral("Collegi, scuole, caserme, ospedali pubblici, prigioni (da B/1 a B/8)")},
        {ImuKind::TerreniNonDiretti, QStringLiteral("Terreni agricoli non cultivati direttamente")},
        {ImuKind::TerreniDiretti, QStringLiteral("Terreni agricoli a conduzione diretta dei proprietari")},
        {ImuKind::FabbricatiProduttivi,
         QStringLiteral("Fabbricati per funzioni produttive connesse alle attività agricole (D/10)")},
        {ImuKind::RuraliStrumentali,
         QStringLiteral("Fabbricati rurali strumentali in categoria: stalle, fienili, ecc. (A/6, C/2,C/6 e C/7)")},
        {ImuKind::AreeFabbricabili, QStringLiteral("Aree fabbricabili")},
    };
    return items;
}

void ImuKindChanged(ImuFormState &s)
{
    const int k = s.kind;
    const double homeRate = s.mainHome ? kMainHomeRate : s.ordinaryRate;
    s.renditaShown = true;
    s.renditaDominicale = false;
    s.valoreShown = false;
    s.figliShown = false;
    s.compropsShown = false;
    s.rateShown = false;
    s.radioShown = false;
    if (isHome(k)) {
        s.radioShown = true;
        s.pertinenzaCaptions = false;
        s.figliShown = s.mainHome;
        s.compropsShown = s.mainHome && s.perc != 100;
        s.rateShown = s.mainHome;
        s.aliquota = homeRate;
    } else if (k == ImuKind::Pertinenze) {
        s.radioShown = true;
        s.pertinenzaCaptions = true;
        s.comprops = 0;
        s.rateShown = s.mainHome;
        s.aliquota = homeRate;
    } else if (k == ImuKind::TerreniNonDiretti || k == ImuKind::TerreniDiretti) {
        s.renditaDominicale = true;
        s.aliquota = kFarmLandRate;
    } else if (k == ImuKind::AreeFabbricabili) {
        s.renditaShown = false;
        s.valoreShown = true;
        s.aliquota = s.ordinaryRate;
    } else if (k == ImuKind::FabbricatiProduttivi || k == ImuKind::RuraliStrumentali) {
        s.aliquota = kRuralRate;
    } else {
        s.aliquota = s.ordinaryRate;
    }
    s.storicoShown = (k >= 1 && k <= 7) || k == ImuKind::Pertinenze;
    if (!s.storicoShown)
        s.storico = false;
    if (!s.rateShown)
        s.rate = 2;
    s.delibera = s.aliquota;
}

void ImuMainHomeChosen(ImuFormState &s)
{
    s.mainHome = true;
    s.renditaShown = true;
    s.valoreShown = false;
    s.figliShown = s.kind == ImuKind::AbitazioniPregio;
    s.compropsShown = s.perc != 100;
    s.aliquota = kMainHomeRate;
    s.delibera = kMainHomeRate;
    s.rate = 2;
    s.rateMax = 3;
    s.rateShown = true;
}

void ImuSecondHomeChosen(ImuFormState &s)
{
    s.mainHome = false;
    s.aliquota = s.ordinaryRate;
    s.delibera = s.ordinaryRate;
    s.renditaShown = true;
    s.valoreShown = false;
    s.figliShown = false;
    s.compropsShown = false;
    s.rate = 2;
    s.rateMax = 2;
    s.rateShown = false;
}

bool TakesOrdinaryRate(const ImuFormState &s)
{
    const int k = s.kind;
    if (isHome(k) || k == ImuKind::Pertinenze)
        return !s.mainHome;
    return k != ImuKind::TerreniNonDiretti && k != ImuKind::TerreniDiretti && k != ImuKind::FabbricatiProduttivi &&
           k != ImuKind::RuraliStrumentali;
}

void ImuPercChanged(ImuFormState &s)
{
    s.compropsShown = s.perc != 100 && s.mainHome;
    if (!s.compropsShown)
        s.comprops = 2;
}

ImuAdvanceResult CalculateImuAdvance(const ImuAdvanceInput &in)
{
    ImuAdvanceResult r;
    const ImuFormState &f = in.form;
    if (f.renditaShown && in.rendita.isZero()) {
        r.error = QStringLiteral("La rendita deve essere inserita");
        return r;
    }
    if (f.valoreShown && in.valore.isZero()) {
        r.error = QStringLiteral("Il valore di mercato deve essere inserito");
        return r;
    }

    const int k = f.kind;
    if (const std::optional<BaseRule> rule = baseRule(k))
        r.base = keep4(in.rendita.toLongDouble() * rule->revaluation * rule->multiplier);
    else
        r.base = in.valore;
    if (k == ImuKind::FabbricatiProduttivi || k == ImuKind::RuraliStrumentali)
        r.basicRate = kRuralRate;
    else if ((isHome(k) || k == ImuKind::Pertinenze) && f.mainHome)
        r.basicRate = kMainHomeRate;
    else
        r.basicRate = kStateShareRate;
    if (f.storico)
        r.base = upToCents(r.base.toLongDouble() / 2);

    r.totale = yearTax(r.base, f.delibera, f.perc, in.mesi);
    Currency deduction;
    if (f.mainHome) {
        if (isHome(k)) {
            if (!f.compropsShown)
                deduction = keep4(200.0L + in.figli * 50.0L);
            else if (f.comprops == 0)
                deduction = keep4(in.figli * 50.0L);
            else
                deduction = keep4(200.0L / f.comprops + in.figli * 50.0L / f.comprops);
        }
        if (k == ImuKind::AbitazioniNonPregio) {
            // The main home of an ordinary category is exempt: nothing is due and nothing
            // is deducted.
            r.notice = QStringLiteral("Niente da pagare");
            r.totale = Currency();
            deduction = Currency();
        }
        r.detrazione = deduction;
    }

    if (hasStateShare(k)) {
        // The State keeps its share at the basic rate; the municipality gets what the
        // deliberated rate adds to it, never less than nothing.
        r.stato = upToCents(yearTax(r.base, static_cast<double>(r.basicRate), f.perc, in.mesi).toLongDouble() / 2);
        r.saldo = upToCents(r.totale.toLongDouble() / 2);
        if (r.saldo < r.stato)
            r.saldo = r.stato;
    } else {
        // The advance is due on the tax net of the deduction, never below zero. A property
        // held six months or less pays the whole year in the advance.
        Currency net = r.totale - deduction;
        if (net < Currency())
            net = Currency();
        r.saldo = in.mesi > 6 ? MulDivHalfEven(net, 1, 2) : net;
    }
    r.comune = r.saldo - r.stato;
    return r;
}

QString ImuTaxCode(int kind, bool mainHomeShownAndChosen, Currency comune)
{
    if (mainHomeShownAndChosen)
        return QStringLiteral("3912");
    switch (kind) {
    case ImuKind::Capannoni:
    case ImuKind::Banche:
        return comune.toLongDouble() > 0.001L ? QStringLiteral("3930/3925") : QStringLiteral("3925");
    case ImuKind::Collegi:
        return QStringLiteral("3918");
    case ImuKind::TerreniNonDiretti:
    case ImuKind::TerreniDiretti:
        return QStringLiteral("3914");
    case ImuKind::AreeFabbricabili:
        return QStringLiteral("3916");
    case ImuKind::FabbricatiProduttivi:
        return QStringLiteral("3919");
    case ImuKind::RuraliStrumentali:
        return QStringLiteral("3913");
    default:
        return QStringLiteral("3918");
    }
}

int ImuPenaltyRate(int days)
{
    if (days <= 14)
        return days * 10;
    if (days <= 30)
        return 150;
    if (days <= 90)
        return 167;
    if (days <= 365)
        return 375;
    if (days <= 730)
        return 429;
    return 500;
}

ImuLatePaymentResult CalculateImuLatePayment(Currency amount, const QDate &due, const QDate &paid)
{
    ImuLatePaymentResult r;
    if (!due.isValid()) {
        r.error = QStringLiteral("La data di scadenza per il pagamento deve essere indicata");
        return r;
    }
    if (!paid.isValid()) {
        r.error = QStringLiteral("La data in cui pagate deve essere indicata");
        return r;
    }
    r.days = static_cast<int>(due.daysTo(paid));
    if (r.days < 1)
        return r; // on time: penalty and interest stay 0
    r.interest = WalkInterest(dxInteressi(), amount, due, paid, 0, InterestRounding::OneStepPeriods).total;
    // the due date decides the penalties (art. 13 D.Lgs. 471/1997, reduced by art. 13
    // D.Lgs. 472/1997)
    r.regime = RegimeOf(due);
    if (r.regime == SanctionRegime::From2024) {
        const ReducedPenalty p = ReformedPenalty(ReformedScale::LatePayment, due, paid);
        r.penalty = ReducedPenaltyFourDecimals(p, amount);
        r.penaltyText = p.text;
    } else {
        const int rate = ImuPenaltyRate(r.days);
        r.penalty = MulDivHalfEven(amount, rate, 10000);
        r.penaltyText = PercentText(rate / 100.0L) + QStringLiteral("% dell'imposta");
    }
    return r;
}

void DefineImuListFields(MemTable &t)
{
    t.addField(QStringLiteral("nome"), FieldType::String, 200);
    t.addField(QStringLiteral("cc"), FieldType::String, 4);
    t.addField(QStringLiteral("ct"), FieldType::String, 9);
    t.addField(QStringLiteral("perc"), FieldType::Float).getText = [](const MemRecord &, const QVariant &v) {
        return v.isValid() ? FormatFloatIt(QStringLiteral("0.00 %"), v.toDouble()) : QString();
    };
    t.addField(QStringLiteral("mesi"), FieldType::Integer);
    t.addField(QStringLiteral("baseimu"), FieldType::Currency);
    t.addField(QStringLiteral("aliquota"), FieldType::Float);
    t.addField(QStringLiteral("totale"), FieldType::Currency);
    t.addField(QStringLiteral("detrazione"), FieldType::Currency);
    t.addField(QStringLiteral("nr"), FieldType::Integer);
    t.addField(QStringLiteral("stato"), FieldType::Currency);
    t.addField(QStringLiteral("comune"), FieldType::Currency);
    t.addField(QStringLiteral("saldo"), FieldType::Currency);
    t.addField(QStringLiteral("sanzioni"), FieldType::Currency);
    t.addField(QStringLiteral("interessi"), FieldType::Currency);
    // the due date of the instalment: its year is the F24's year (not shown in the grid)
    t.addField(QStringLiteral("scadenza"), FieldType::Date);
}

bool AppendImuListRow(MemTable &t, const ImuListRow &row)
{
    if (!t.isActive())
        t.open();
    auto money = [](const std::optional<Currency> &c) { return c ? QVariant(c->toDouble()) : QVariant(); };
    QVariantMap v;
    v.insert(QStringLiteral("nome"), row.nome);
    v.insert(QStringLiteral("nr"), row.nr);
    v.insert(QStringLiteral("cc"), row.cc);
    v.insert(QStringLiteral("sanzioni"), money(row.sanzioni));
    v.insert(QStringLiteral("interessi"), money(row.interessi));
    v.insert(QStringLiteral("ct"), row.ct);
    v.insert(QStringLiteral("baseimu"), row.baseimu.toDouble());
    v.insert(QStringLiteral("detrazione"), money(row.detrazione));
    v.insert(QStringLiteral("aliquota"), row.aliquota);
    v.insert(QStringLiteral("mesi"), row.mesi);
    v.insert(QStringLiteral("scadenza"), row.scadenza.isValid() ? QVariant(row.scadenza) : QVariant());
    v.insert(QStringLiteral("perc"), row.perc);
    v.insert(QStringLiteral("stato"), money(row.stato));
    v.insert(QStringLiteral("comune"), money(row.comune));
    v.insert(QStringLiteral("saldo"), money(row.saldo));
    v.insert(QStringLiteral("totale"), money(row.totale));
    return t.appendRecord(v);
}
