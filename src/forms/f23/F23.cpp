#include "forms/f23/F23.h"
#include "core/ItalianFormat.h"
#include "core/NumberWords.h"
#include "docs/DocumentError.h"
#include "docs/TBaseDocManager.h"
#include <exception>

TF23Data F23Data;

namespace {

void SetF23Field(DocManager &m, QString &currentField, const QString &name, const QString &value)
{
    currentField = name;
    m.SelectField(name);
    // Every field gets at least a blank, so no placeholder text of the template is left.
    m.SetFieldValue(value.isEmpty() ? QStringLiteral(" ") : value);
}

void FillF23SubjectFields(DocManager &m, QString &cur, const QString &suffix, const TF23Soggetto &s)
{
    const QString blank = QStringLiteral(" ");
    auto set = [&](const char *stem, const QString &value) {
        SetF23Field(m, cur, QLatin1String(stem) + suffix, value);
    };
    if (!s.IsPersona) {
        set("f23_cognome", s.Cognome);
        set("f23_nome", blank);
        set("f23_giornon", blank);
        set("f23_mesen", blank);
        set("f23_annon", blank);
        set("f23_sesso", blank);
        set("f23_comunen", s.Comune);
        set("f23_provn", s.Prov);
        set("f23_cf", s.CF);
        return;
    }
    set("f23_cognome", s.Cognome);
    set("f23_nome", s.Nome);
    const bool born = s.NatoIl.isValid();
    set("f23_giornon", born ? QString::number(s.NatoIl.day()) : blank);
    set("f23_mesen", born ? QString::number(s.NatoIl.month()) : blank);
    set("f23_annon", born ? QString::number(s.NatoIl.year()) : blank);
    set("f23_comunen", s.Comune);
    set("f23_provn", s.Prov);
    set("f23_sesso", s.Sesso);
    set("f23_cf", s.CF);
}

} // namespace

void FillF23Fields(DocManager &m, const TF23Data &d, QString &cur)
{
    FillF23SubjectFields(m, cur, QStringLiteral("4"), d.Soggetto4);
    FillF23SubjectFields(m, cur, QStringLiteral("5"), d.Soggetto5);
    auto set = [&](const QString &name, const QString &value) { SetF23Field(m, cur, name, value); };
    set(QStringLiteral("f23_importototale"), FormatEuro(d.Totale));
    set(QStringLiteral("f23_importolettere"), AmountInItalianWords(d.Totale));
    set(QStringLiteral("f23_uffreg"), d.UffReg);
    set(QStringLiteral("f23_concessionario"), d.Concessionario);
    set(QStringLiteral("f23_subcodice"), d.SubCodice);
    set(QStringLiteral("f23_contenzioso"), d.Contenzioso);
    set(QStringLiteral("f23_causale"), d.Causale);
    set(QStringLiteral("f23_annoreg"), d.AnnoReg);
    set(QStringLiteral("f23_numreg"), d.NumReg);
    set(QStringLiteral("f23_banca"), d.Banca);
    set(QStringLiteral("f23_cc"), d.CC);
    set(QStringLiteral("f23_riferimento"), d.Riferimento);
    set(QStringLiteral("f23_abi"), d.ABI);
    set(QStringLiteral("f23_cab"), d.CAB);
    set(QStringLiteral("f23_agenzia"), d.Agenzia);
    set(QStringLiteral("f23_agprov"), d.AgProv);
    for (int i = 0; i < 7; ++i) {
        const QString n = QString::number(i + 1);
        set(QStringLiteral("f23_codice") + n, d.Codice[i]);
        set(QStringLiteral("f23_descrizione") + n, d.Descrizione[i]);
        set(QStringLiteral("f23_importo") + n, d.Importo[i].isZero() ? QStringLiteral(" ") : FormatEuro(d.Importo[i]));
        set(QStringLiteral("f23_dest") + n, d.Dest[i]);
    }
}

QStringList PrintF23()
{
    if (F23Data.Totale < Currency())
        return {QStringLiteral("Il totale del modello F23 non può essere negativo: correggere gli importi.")};
    // the total is printed in words too, and words that said less than the figure would be wrong
    if (!HasItalianWords(F23Data.Totale))
        return {QStringLiteral("Il totale del modello F23 (%1) supera %2, il massimo che il modello può riportare "
                               "in lettere: correggere gli importi.")
                    .arg(FormatEuro(F23Data.Totale), FormatEuro(Currency::fromCents(99999999999999)))};
    QString current = QStringLiteral("<nessuno>");
    QStringList messages;
    auto failed = [&](const QString &text) {
        messages << QStringLiteral("Errore durante la stampa: \r\n") + text + QStringLiteral("\r\n") + current;
    };
    auto job = [&] {
        std::unique_ptr<DocManager> m = CreateDocManager(QStringLiteral("F23"), QStringLiteral("F23"));
        FillF23Fields(*m, F23Data, current);
        m->RefreshFields();
        m->Save();
        m->PrintPreview();
    };
    if (!RunDocumentJob(messages, job, failed))
        return {};
    return messages;
}
