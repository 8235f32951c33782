#include "calculators/sale/SaleTaxes.h"
#include "calculators/MoneyMath.h"

QStringList SellerKinds()
{
    return {QStringLiteral("Persona fisica"),
            QStringLiteral("Impresa costruttrice o ristrutturatrice entro 5 anni da fine lavori"),
            QStringLiteral("Impresa costruttrice o ristrutturatrice oltre 5 anni da fine lavori"),
            QStringLiteral("Soggetto giuridico non costruttore/ristrutturatore")};
}

QStringList PropertyKinds()
{
    return {QStringLiteral("Abitazione principale non di lusso"), QStringLiteral("Abitazione secondaria non di lusso"),
            QStringLiteral("Abitazione di lusso"), QStringLiteral("Altri immobili")};
}

QStringList TaxBaseKinds()
{
    return {QStringLiteral("Valore catastale dell'immobile"), QStringLiteral("Rendita catastale non rivalutata"),
            QStringLiteral("Prezzo o valore dell'immobile")};
}

QStringList CategoryGroups()
{
    return {QStringLiteral("Categoria A (escluso A/10)"),
            QStringLiteral("A/10"),
            QStringLiteral("Categoria B"),
            QStringLiteral("Categoria C (escluso C/1)"),
            QStringLiteral("C/1"),
            QStringLiteral("Categoria D"),
            QStringLiteral("Categoria E")};
}

int RenditaMultiplierTenths(int property, int category)
{
    if (property == 0)
        return 1100;
    if (property != 3)
        return 1200;
    switch (category) {
    case 2:
        return 1400; // B
    case 1:
    case 5:
        return 600; // A/10, D
    case 4:
    case 6:
        return 408; // C/1, E
    default:
        return 1200; // A, C
    }
}

namespace {
Currency percent(Currency amount, int rate) { return MulDivHalfEven(amount, rate, 100); }

bool taxableBase(const SaleTaxInput &in, SaleTaxResult &r)
{
    // The seller decides every row below: without it there would be nothing to list.
    if (in.seller < 0 || in.seller > 3)
        r.error = QStringLiteral("La tipologia del venditore deve essere selezionata");
    else if (in.property < 0 || in.property > 3)
        r.error = QStringLiteral("La tipologia d'immobile deve essere selezionata");
    else if (in.base < 0 || in.base > 2)
        r.error = QStringLiteral("La base del calcolo deve essere selezionata");
    else if (in.base == sbCadastralValue && in.amount.isZero())
        r.error = QStringLiteral("Il valore catastale deve essere indicato");
    else if (in.base == sbPrice && in.amount.isZero())
        r.error = QStringLiteral("Il prezzo/valore immobile deve essere indicato");
    else if (in.base == sbRendita && in.amount.isZero())
        r.error = QStringLiteral("La rendita catastale non rivalutata dell'immobile deve essere indicata");
    else if (in.base == sbRendita && (in.category < 0 || in.category > 6))
        r.error = QStringLiteral("La categoria catastale deve essere indicata");
    if (!r.error.isEmpty())
        return false;
    if (in.base == sbRendita) // rendita + 5 %, times the multiplier: one rounding of the exact product
        r.base = MulDivHalfEven(in.amount, 105 * RenditaMultiplierTenths(in.property, in.category), 100 * 10);
    else
        r.base = in.amount;
    return true;
}
} // namespace

SaleTaxResult ComputeSaleTaxes(const SaleTaxInput &in)
{
    SaleTaxResult r;
    if (!taxableBase(in, r))
        return r;
    const Currency B = r.base;
    auto add = [&r](const QString &desc, Currency imp) { r.rows.append({desc, imp}); };
    auto fixed = [](int euro) { return Currency::fromInt(euro); };
    const QString registro = QStringLiteral("Imposta di registro"), ipotecaria = QStringLiteral("Imposta ipotecaria"),
                  catastale = QStringLiteral("Imposta catastale");
    auto vat = [&](int rate) { add(QStringLiteral("IVA al %1%").arg(rate), percent(B, rate)); };

    if (in.seller == 0) {
        add(registro, std::max(percent(B, in.property == 0 ? 2 : 9), fixed(1000)));
        add(ipotecaria, fixed(50));
        add(catastale, fixed(50));
    } else if (in.seller == 1) {
        add(registro, fixed(200));
        add(ipotecaria, fixed(50));
        add(catastale, fixed(50));
        vat(in.property == 0 ? 4 : in.property == 1 ? 10 : 22);
        add(QStringLiteral("Imposta di bollo"), fixed(230));
        add(QStringLiteral("Tassa ipotecaria"), fixed(35));
        add(QStringLiteral("Tributo voltura"), fixed(55));
    } else if (in.property <= 1) {
        add(registro, percent(B, in.property == 0 ? 2 : 9));
        add(ipotecaria, fixed(50));
        add(catastale, fixed(50));
    } else {
        add(registro, fixed(200));
        add(ipotecaria, fixed(200));
        add(catastale, fixed(200));
        vat(22);
    }

    if (in.brokerage != 0) {
        if (in.base != sbPrice && in.salePrice.isZero()) {
            r.error =
                QStringLiteral("Per calcolare la mediazione dovete indicare il prezzo di vendita dopo la mediazione");
            return r;
        }
        const Currency price = in.base == sbPrice ? in.amount : in.salePrice;
        const Currency fee = percent(price, in.brokerage);
        add(QStringLiteral("Imponibile mediazione"), fee);
        add(QStringLiteral("IVA su mediazione"), percent(fee, 22));
    }
    return r;
}
