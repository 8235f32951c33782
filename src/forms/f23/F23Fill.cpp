#include "forms/f23/F23Fill.h"
#include "core/Variants.h"
#include "platform/MemTable.h"
#include <QDate>

namespace {

QDate birthDate(const QVariant &v)
{
    if (VarIsNull(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const double days = VarToFloatSafe(v);
    return days == 0 ? QDate() : QDate(1899, 12, 30).addDays(qint64(days));
}

} // namespace

TF23Soggetto ToF23Soggetto(const F23SubjectValues &s)
{
    TF23Soggetto r;
    r.IsPersona = s.kind == 0;
    // A person whose sex was never chosen prints a blank, not "M".
    if (!VarIsNull(s.sesso))
        r.Sesso = VarToIntSafe(s.sesso) == 0 ? QStringLiteral("F") : QStringLiteral("M");
    r.Cognome = VarToStrSafe(s.cognome);
    r.Nome = VarToStrSafe(s.nome);
    r.Comune = VarToStrSafe(s.comune);
    r.Prov = VarToStrSafe(s.prov);
    r.CF = VarToStrSafe(s.cf);
    r.NatoIl = birthDate(s.natoil);
    return r;
}

TF23Data F23DataFromWizard(const F23ImmAnswers &a)
{
    TF23Data d;
    d.UffReg = a.officeCode;
    if (a.referencesPageEnabled) {
        d.AnnoReg = a.year;
        d.NumReg = a.series + QStringLiteral(" / ") + a.number;
    }
    d.Concessionario = a.concessionario;
    d.Banca = a.banca;
    d.Agenzia = a.agenzia;
    d.AgProv = a.agProv;
    d.ABI = a.abi;
    d.CAB = a.cab;
    d.CC = a.cc;
    if (a.registrationType == f23ContractChange)
        d.Descrizione[0] = a.variation;
    if (a.registrationType == f23FreeLoan)
        d.Causale = QStringLiteral("RP");
    d.Soggetto4 = ToF23Soggetto(a.subject4);
    d.Soggetto5 = ToF23Soggetto(a.subject5);

    int row = 0;
    auto add = [&](const QString &code, Currency amount) {
        d.Codice[row] = code;
        d.Importo[row] = amount;
        d.Totale += amount;
        ++row;
    };
    if (!VarToCurrSafe(a.amount).isZero())
        add(a.code, VarToCurrSafe(a.amount));
    if (a.row109TShown) // also with a zero amount, which prints blank
        add(QStringLiteral("109T"), VarToCurrSafe(a.amount109T));
    if (a.feesPageEnabled && !VarIsNull(a.fees964T))
        add(QStringLiteral("964T"), VarToCurrSafe(a.fees964T));
    if (!VarIsNull(a.penalty))
        add(QStringLiteral("671T"), VarToCurrSafe(a.penalty));
    if (!VarIsNull(a.interest))
        add(QStringLiteral("731T"), VarToCurrSafe(a.interest));
    return d;
}

TF23Data F23DataFromGenerico(const F23GenericoAnswers &a, const MemTable &rows)
{
    TF23Data d;
    d.Concessionario = a.concessionario;
    d.Banca = a.delega;
    d.Riferimento = a.riferimento;
    d.Agenzia = a.agenzia;
    d.AgProv = a.agProv;
    d.ABI = a.abi;
    d.CAB = a.cab;
    d.CC = a.cc;
    d.UffReg = a.officeCode;
    d.Contenzioso = VarToStrSafe(a.contenzioso);
    d.Causale = VarToStrSafe(a.causale);
    d.AnnoReg = a.year;
    d.NumReg = a.number;
    d.Soggetto4 = ToF23Soggetto(a.subject4);
    d.Soggetto5 = ToF23Soggetto(a.subject5);
    const int n = qMin(rows.isActive() ? rows.recordCount() : 0, 7);
    for (int i = 0; i < n; ++i) {
        d.Codice[i] = VarToStrSafe(rows.value(i, QStringLiteral("codice")));
        d.Descrizione[i] = VarToStrSafe(rows.value(i, QStringLiteral("desc")));
        d.Importo[i] = VarToCurrSafe(rows.value(i, QStringLiteral("importo")));
        d.Dest[i] = VarToStrSafe(rows.value(i, QStringLiteral("dest")));
        d.Totale += d.Importo[i];
    }
    return d;
}
