#include "forms/common/F24PageParts.h"
#include "core/Reported.h"
#include "data/IdentifierChecks.h"
#include "data/Tdma.h"
#include "forms/common/FormWidgets.h"
#include "forms/common/SubjectRowFills.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/VerticalGrid.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using formwidgets::captioned;
using formwidgets::named;
using formwidgets::textEdit;

F24TaxpayerTab CreateF24TaxpayerTab(QWidget *owner, const F24TaxpayerNames &names, std::function<void()> cfButton,
                                    std::function<void()> onLoad, std::function<void()> onSave)
{
    F24TaxpayerTab t;
    t.sheet = formwidgets::sheet(names.sheet);
    t.kindGroup = CreateKindGroup(QLatin1String(names.kindGroup), t.sheet, true);
    t.grid = named(new VerticalGrid(t.sheet), names.grid);
    t.grid->setHeaderWidth(160);
    // Enter and Tab move to the next row (the grid's own keys); this grid has no other key.
    SubjectGrid *s = t.taxpayer = SubjectGrid::standard(t.kindGroup, t.grid, names.rows);
    VerticalGridRow *cf = s->row(SubjectRow::Cf);
    QObject::connect(cf, &VerticalGridRow::buttonClicked, owner, std::move(cfButton));
    // an empty code is computed as the row is entered
    cf->setEditingHook([s](VerticalGridRow *row) {
        if (VarToStrSafe(row->value()).isEmpty())
            Reported([s] { ComputeSubjectCodiceFiscale(s); });
    });
    FillProvincesOnEntry(s);

    // "Cancella" comes before "Carica" and "Salva" in the Tab order
    t.clearButton = formwidgets::button(t.sheet, names.clearButton, QStringLiteral("Cancella"));
    t.loadSave = CreateLoadSaveButtons(owner, t.sheet, names.loadSave, std::move(onLoad), std::move(onSave));

    t.coGroup = named(new QGroupBox(names.coCaption, t.sheet), "cxGroupBoxCoobbligato");
    t.coCf = textEdit(t.coGroup, names.coCf, kCodiceFiscaleCells, true); // the boxes of the form
    t.coCod = textEdit(t.coGroup, names.coCod, 2);
    t.coCod->setMaximumWidth(60);
    SetEntryCheck(t.coCf, &CodiceFiscaleEntryError);
    SetEntryCheck(t.coCod, [](const QString &text) {
        return CodeEntryError(text, 2, true, QStringLiteral("Il codice identificativo"));
    });
    auto *co = new QFormLayout(t.coGroup);
    co->addRow(QStringLiteral("Codice Fiscale"), t.coCf);
    co->addRow(QStringLiteral("Codice identificativo"), t.coCod);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(t.clearButton);
    buttons->addWidget(t.loadSave.loadButton);
    buttons->addWidget(t.loadSave.saveButton);
    buttons->addStretch();
    auto *l = new QVBoxLayout(t.sheet);
    l->addWidget(t.kindGroup);
    l->addWidget(t.grid, 1);
    l->addLayout(buttons);
    l->addWidget(t.coGroup);
    return t;
}

F24PaymentHead CreateF24PaymentHead(QWidget *sheet, const F24PaymentNames &names)
{
    F24PaymentHead h;
    h.delega = textEdit(sheet, names.delega, kF24DelegaSize);
    h.agenzia = textEdit(sheet, names.agenzia, kF24AgenziaSize);
    h.prov = textEdit(sheet, names.prov, kProvinceCells, true);
    h.prov->setMaximumWidth(50);
    SetEntryCheck(h.prov, [](const QString &text) { return ProvinceEntryError(text, ProvinceField::Italian); });
    h.payee = new QGridLayout;
    h.payee->addWidget(captioned(QStringLiteral("DELEGA IRREVOCABILE A"), h.delega), 0, 0);
    h.payee->addWidget(captioned(QStringLiteral("AGENZIA"), h.agenzia), 0, 1);
    h.payee->addWidget(captioned(QStringLiteral("PROV."), h.prov), 0, 2);
    h.payee->setColumnStretch(0, 3);
    h.payee->setColumnStretch(1, 2);

    h.estremi = named(new QGroupBox(QStringLiteral("ESTREMI DEL VERSAMENTO"), sheet), names.estremiGroup);
    h.date = named(new NullableDateEdit(h.estremi), names.date);
    // AZIENDA and CAB/SPORTELLO: five boxes each on the form.
    h.abi = textEdit(h.estremi, names.abi, 5);
    h.cab = textEdit(h.estremi, names.cab, 5);
    h.abi->setMaximumWidth(90);
    h.cab->setMaximumWidth(90);
    formwidgets::checkBankCodes(h.abi, h.cab);
    auto *bank = new QGroupBox(QStringLiteral("CODICE BANCA/POSTE/AGENTE DELLA RISCOSSIONE"), h.estremi);
    auto *bankLayout = new QHBoxLayout(bank);
    bankLayout->addWidget(captioned(QStringLiteral("AZIENDA"), h.abi));
    bankLayout->addWidget(captioned(QStringLiteral("CAB/SPORTELLO"), h.cab));
    bankLayout->addStretch();
    auto *el = new QHBoxLayout(h.estremi);
    el->addWidget(captioned(QStringLiteral("DATA"), h.date), 0, Qt::AlignTop);
    el->addWidget(bank, 1);
    return h;
}

F24DrawnOn AddF24DrawnOn(QWidget *box, QHBoxLayout *line, const char *number, const char *abi, const char *cab)
{
    F24DrawnOn d;
    d.number = textEdit(box, number, 12);
    d.abi = textEdit(box, abi, 5);
    d.cab = textEdit(box, cab, 5);
    d.number->setMaximumWidth(150);
    d.abi->setMaximumWidth(90);
    d.cab->setMaximumWidth(90);
    formwidgets::checkBankCodes(d.abi, d.cab);
    auto *drawn = new QGroupBox(QStringLiteral("tratto / emesso su"), box);
    auto *dl = new QHBoxLayout(drawn);
    dl->addWidget(captioned(QStringLiteral("cod. ABI"), d.abi));
    dl->addWidget(captioned(QStringLiteral("CAB"), d.cab));
    dl->addStretch();
    line->addWidget(captioned(QStringLiteral("n.ro"), d.number), 0, Qt::AlignTop);
    line->addWidget(drawn, 1);
    return d;
}

F24ChequeKinds CreateF24ChequeKinds(QWidget *box, const char *bancario, const char *circolare)
{
    F24ChequeKinds k;
    k.bancario = named(new QRadioButton(QStringLiteral("Assegno bancario/postale"), box), bancario);
    k.circolare = named(new QRadioButton(QStringLiteral("Assegno circolare/vaglia postale"), box), circolare);
    k.line = new QHBoxLayout;
    k.line->addWidget(k.bancario);
    k.line->addWidget(k.circolare);
    k.line->addStretch();
    return k;
}
