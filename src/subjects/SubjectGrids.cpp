#include "subjects/SubjectGrids.h"
#include "core/AppPaths.h"
#include "core/FileFilter.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Reported.h"
#include "core/Services.h"
#include "core/Variants.h"
#include "data/IdentifierChecks.h"
#include "data/SqlTable.h"
#include "data/SqlTableModel.h"
#include "data/Tdma.h"
#include "platform/RadioGroup.h"
#include "platform/RefusedEntries.h"
#include "platform/VerticalGrid.h"
#include "subjects/TSoggetto.h"
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The file a grid was last loaded from, kept on the grid itself.
constexpr const char *kLoadedFile = "loadedSubjectFile";

QVariant rowValue(VerticalGrid *grid, int index)
{
    VerticalGridRow *r = grid->row(index);
    return r ? r->value() : QVariant();
}

QString rowText(VerticalGrid *grid, int index) { return VarToStrSafe(rowValue(grid, index)); }

void setRow(VerticalGrid *grid, int index, const QVariant &value)
{
    if (VerticalGridRow *r = grid->row(index))
        r->setValue(value);
}

QWidget *dialogOwner(VerticalGrid *grid) { return grid ? grid->window() : nullptr; }

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// The slot's subject (made when empty) with the kind of the group, after the grid's typing.
TSoggetto &subjectOf(RadioGroup *kindGroup, VerticalGrid *grid, std::unique_ptr<TSoggetto> &subject)
{
    grid->postEditValue();
    if (!subject)
        subject = std::make_unique<TSoggetto>();
    subject->tipo = kindGroup->itemIndex();
    return *subject;
}

// Rows 0-7 of the standard and F23 layouts as the kind has them: a person's name, sex, birth
// and code; a company's name and code.
void readKindRows(VerticalGrid *grid, TSoggetto &s)
{
    if (s.tipo != 0) {
        s.cognome = rowText(grid, 1);
        s.cf = rowText(grid, 7);
        return;
    }
    s.sesso = SexOf(rowValue(grid, 2));
    s.nome = rowText(grid, 0);
    s.cognome = rowText(grid, 1);
    s.cf = rowText(grid, 7);
    s.natoinstato = rowText(grid, 4);
    s.natoinprov = rowText(grid, 6);
    s.natoincomune = rowText(grid, 5);
    s.natoil = VarToFloatSafe(rowValue(grid, 3));
}

// The kind, then rows 0-7 of the standard and F23 layouts whatever the kind.
void showPersonRows(RadioGroup *kindGroup, VerticalGrid *grid, const TSoggetto &s)
{
    kindGroup->setItemIndex(s.tipo);
    setRow(grid, 2, SexValue(s.sesso));
    setRow(grid, 0, s.nome);
    setRow(grid, 1, s.cognome);
    setRow(grid, 7, s.cf);
    setRow(grid, 4, s.natoinstato);
    setRow(grid, 6, s.natoinprov);
    setRow(grid, 5, s.natoincomune);
    setRow(grid, 3, s.natoil == 0 ? QVariant() : QVariant(s.natoilDate()));
}

using ToSubject = void (*)(bool, RadioGroup *, VerticalGrid *, std::unique_ptr<TSoggetto> &);
using ToGrid = void (*)(RadioGroup *, VerticalGrid *, const TSoggetto &);

// What a grid does not show is kept when it is saved over the file it was loaded from.
void keepHiddenFields(bool rli, const QString &file, TSoggetto &s)
{
    IniFile ini(file);
    if (!ini.load())
        return;
    if (rli) {
        // The three rows go on top of everything else of that file.
        s.ReadFields(ini);
        return;
    }
    const QString section = QString::fromLatin1(kSubjectSection);
    s.cap = ini.readString(section, QStringLiteral("cap"));
    s.interno = ini.readString(section, QStringLiteral("interno"));
    s.SoggettivitaIVA = ini.readBool(section, QStringLiteral("SoggettivitaIVA"), false);
}

// A refused entry (a codice fiscale "ABC 123") is not saved in silence: the user is told why
// and chooses. True when the save goes on.
bool confirmRefusedEntries(VerticalGrid *grid)
{
    grid->postEditValue();
    return ConfirmSavingRefusedEntry({grid}, QStringLiteral("il soggetto"));
}

void saveGrid(RadioGroup *kindGroup, VerticalGrid *grid, ToSubject toSubject, bool rli)
{
    if (!confirmRefusedEntries(grid))
        return;
    const QString file = AskSubjectSaveFile(dialogOwner(grid));
    if (file.isEmpty())
        return;
    auto s = std::make_unique<TSoggetto>();
    if (sameFile(file, grid->property(kLoadedFile).toString()))
        keepHiddenFields(rli, file, *s);
    toSubject(false, kindGroup, grid, s);
    WriteSubjectFile(*s, file);
}

void loadGrid(QWidget *focusControl, RadioGroup *kindGroup, VerticalGrid *grid, std::unique_ptr<TSoggetto> &subject,
              ToGrid toGrid)
{
    const QString file = OpenSubjectFile(dialogOwner(grid), subject);
    if (file.isEmpty() || !subject)
        return; // a vCard that could not be read at all: slot empty, grid unchanged
    // Shown also after a reading error: the grid holds what could be read.
    toGrid(kindGroup, grid, *subject);
    grid->setProperty(kLoadedFile, file);
    if (focusControl)
        focusControl->setFocus();
}

} // namespace

QString OpenSubjectFile(QWidget *owner, std::unique_ptr<TSoggetto> &slot)
{
    const QString file = AskSubjectOpenFile(owner);
    if (file.isEmpty())
        return file;
    slot.reset();
    QString error;
    slot = TSoggetto::CreateFromFile(file, &error);
    if (!error.isEmpty())
        ShowTaskMessage(error, mkErrore);
    return file;
}

QString AskSubjectOpenFile(QWidget *owner)
{
    return dialogService().getOpenFileName(owner, QString(), SoggettiDir(),
                                           QtFileFilter(QString::fromLatin1(kSubjectOpenFilter)));
}

QString AskSubjectSaveFile(QWidget *owner)
{
    return dialogService().getSaveFileName(
        owner, QString(), SoggettiDir(), QtFileFilter(QString::fromLatin1(kSubjectSaveFilter)), QStringLiteral("sog"));
}

void WriteSubjectFile(const TSoggetto &subject, const QString &file)
{
    QString error;
    if (subject.SaveToFile(file, &error))
        ShowNotice(QStringLiteral("Il soggetto è stato salvato"));
    else
        ShowTaskMessage(error, mkErrore);
}

QList<std::pair<QVariant, QString>> SexList()
{
    return {{QVariant(0), QStringLiteral("Femminile")}, {QVariant(1), QStringLiteral("Maschile")}};
}

namespace {
VerticalGridRow::LookupList referenceList(SqlTableModel *(Tdma::*model), const char *field)
{
    static bool reported = false;
    if (!dma)
        return {};
    if (!dma->isOpen()) {
        // Asked each time a row is entered: say it once, the rows still take free text.
        if (reported)
            return {};
        reported = true;
        if (!dma->OpenDatabaseOrReport())
            return {};
    }
    SqlTableModel *m = dma->*model;
    return {m, m->fieldColumn(QString::fromLatin1(field))};
}
} // namespace

VerticalGridRow::LookupList StatesLookup() { return referenceList(&Tdma::dsStati, "stato"); }

VerticalGridRow::LookupList MunicipalitiesLookup() { return referenceList(&Tdma::dsComuni, "comune"); }

RadioGroup *CreateKindGroup(const QString &objectName, QWidget *parent, bool horizontal)
{
    auto *g = new RadioGroup(QStringLiteral("Tipo di soggetto"),
                             {QStringLiteral("Persona fisica"), QStringLiteral("Società od altri soggetti")}, parent,
                             horizontal);
    g->setObjectName(objectName);
    g->setItemIndex(0);
    return g;
}

LoadSaveButtons CreateLoadSaveButtons(QObject *owner, QWidget *parent, const LoadSaveNames &names,
                                      std::function<void()> onLoad, std::function<void()> onSave)
{
    LoadSaveButtons b;
    b.load = new QAction(QStringLiteral("Carica"), owner);
    b.load->setObjectName(names.loadAction);
    b.save = new QAction(QStringLiteral("Salva"), owner);
    b.save->setObjectName(names.saveAction);
    QObject::connect(b.load, &QAction::triggered, owner, [run = std::move(onLoad)] { Reported(run); });
    QObject::connect(b.save, &QAction::triggered, owner, [run = std::move(onSave)] { Reported(run); });
    b.loadButton = new QPushButton(b.load->text(), parent);
    b.loadButton->setObjectName(names.loadButton);
    QObject::connect(b.loadButton, &QPushButton::clicked, b.load, &QAction::trigger);
    b.saveButton = new QPushButton(b.save->text(), parent);
    b.saveButton->setObjectName(names.saveButton);
    QObject::connect(b.saveButton, &QPushButton::clicked, b.save, &QAction::trigger);
    return b;
}

void ApplySubjectKind(RadioGroup *kindGroup, VerticalGrid *grid)
{
    const bool person = kindGroup->itemIndex() == 0;
    for (int i : {0, 2, 3, 4, 5, 6})
        if (VerticalGridRow *r = grid->row(i))
            r->setHidden(!person);
    if (VerticalGridRow *r = grid->row(1))
        r->setCaption(person ? QStringLiteral("Cognome") : QStringLiteral("Denominazione"));
    if (VerticalGridRow *r = grid->row(8))
        r->setCaption(person ? QStringLiteral("Indirizzo di residenza") : QStringLiteral("Indirizzo sede legale"));
    if (VerticalGridRow *r = grid->row(7))
        r->setButtonVisible(person);
}

void GridToSoggetto(bool ownerFlag, RadioGroup *kindGroup, VerticalGrid *grid, std::unique_ptr<TSoggetto> &subject)
{
    TSoggetto &s = subjectOf(kindGroup, grid, subject);
    readKindRows(grid, s);
    s.indirizzo = rowText(grid, 8);
    s.civico = rowText(grid, 9);
    s.prov = rowText(grid, 11);
    s.comune = rowText(grid, 10);
    s.IsProprietario = ownerFlag;
}

void SoggettoToGrid(RadioGroup *kindGroup, VerticalGrid *grid, const TSoggetto &s)
{
    showPersonRows(kindGroup, grid, s);
    setRow(grid, 8, s.indirizzo);
    setRow(grid, 9, s.civico);
    setRow(grid, 11, s.prov);
    setRow(grid, 10, s.comune);
}

void SaveSubjectGrid(RadioGroup *kindGroup, VerticalGrid *grid) { saveGrid(kindGroup, grid, &GridToSoggetto, false); }

void LoadSubjectGrid(QWidget *focusControl, RadioGroup *kindGroup, VerticalGrid *grid,
                     std::unique_ptr<TSoggetto> &subject)
{
    loadGrid(focusControl, kindGroup, grid, subject, &SoggettoToGrid);
}

void RLIGridToSoggetto(bool, RadioGroup *kindGroup, VerticalGrid *grid, std::unique_ptr<TSoggetto> &subject)
{
    TSoggetto &s = subjectOf(kindGroup, grid, subject);
    if (s.tipo == 0 && grid->row(0))
        s.nome = rowText(grid, 0);
    if (grid->row(1))
        s.cognome = rowText(grid, 1);
    if (grid->row(2))
        s.cf = rowText(grid, 2);
}

void SoggettoToRLIGrid(RadioGroup *kindGroup, VerticalGrid *grid, const TSoggetto &s)
{
    kindGroup->setItemIndex(s.tipo);
    setRow(grid, 0, s.nome);
    setRow(grid, 1, s.cognome);
    setRow(grid, 2, s.cf);
}

void SaveRLISubjectGrid(RadioGroup *kindGroup, VerticalGrid *grid)
{
    saveGrid(kindGroup, grid, &RLIGridToSoggetto, true);
}

void LoadRLISubjectGrid(QWidget *focusControl, RadioGroup *kindGroup, VerticalGrid *grid,
                        std::unique_ptr<TSoggetto> &subject)
{
    loadGrid(focusControl, kindGroup, grid, subject, &SoggettoToRLIGrid);
}

void ClearSubjectGrid(VerticalGrid *grid)
{
    for (VerticalGridRow *r : grid->rows())
        if (r->isEditorRow())
            r->setValue(QVariant());
    grid->setProperty(kLoadedFile, QVariant());
}

void F23SubjectToSoggetto(RadioGroup *kindGroup, VerticalGrid *grid, std::unique_ptr<TSoggetto> &subject)
{
    TSoggetto &s = subjectOf(kindGroup, grid, subject);
    readKindRows(grid, s);
    if (s.tipo != 0) {
        // a company: the office's municipality and province
        s.natoinprov = rowText(grid, 6);
        s.natoincomune = rowText(grid, 5);
    }
}

void SoggettoToF23Grid(RadioGroup *kindGroup, VerticalGrid *grid, const TSoggetto &s)
{
    showPersonRows(kindGroup, grid, s);
}

// ---------------------------------------------------------------------------------------

namespace {
// The F23 grids save their own slot: made when empty, updated from the grid, written.
void saveF23Grid(SubjectGrid &g)
{
    if (!confirmRefusedEntries(g.grid()))
        return;
    const QString file = AskSubjectSaveFile(dialogOwner(g.grid()));
    if (file.isEmpty())
        return;
    g.toSubject(false);
    WriteSubjectFile(*g.subject, file);
}
} // namespace

namespace {
bool bornInItaly(VerticalGrid *grid)
{
    VerticalGridRow *state = grid->row(4);
    const QString s = state && !state->isHidden() ? rowText(grid, 4).trimmed() : QString();
    return s.isEmpty() || s.compare(QLatin1String("ITALIA"), Qt::CaseInsensitive) == 0;
}

bool municipalitiesReadable() { return dma && dma->isOpen(); }

bool isCadastralCode(const QString &text)
{
    static const QRegularExpression code(QStringLiteral("^[A-Za-z][0-9]{3}$"));
    return code.match(text).hasMatch();
}

// The birth municipality of a person born in Italy is a municipality of the list, by its name
// or by its cadastral code ("H501"), as every other municipality field takes it.
QString birthMunicipalityError(VerticalGrid *grid, const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty() || !bornInItaly(grid) || !municipalitiesReadable())
        return {};
    if (isCadastralCode(t))
        return dma->tblcomuni->findRows(QStringLiteral("cf"), t).isEmpty()
                   ? QStringLiteral("Nessun comune ha il codice catastale %1").arg(t)
                   : QString();
    return dma->tblcomuni->findRows(QStringLiteral("comune"), t).isEmpty()
               ? QStringLiteral("Il comune \"%1\" non è nell'elenco dei comuni").arg(text.trimmed())
               : QString();
}

// A cadastral code typed in the birth municipality becomes the municipality's name, and its
// province fills an empty "Provincia di nascita".
void nameTypedCode(VerticalGrid *grid, VerticalGridRow *row)
{
    // judged as it is committed, also when the list's combo had the focus
    if (EntryCheck *check = EntryCheckOf(row->lineEdit()); check && !check->commit())
        return;
    const QString code = VarToStrSafe(row->value()).trimmed().toUpper();
    if (!isCadastralCode(code) || !bornInItaly(grid) || !municipalitiesReadable())
        return;
    const QList<int> rows = dma->tblcomuni->findRows(QStringLiteral("cf"), code);
    if (rows.isEmpty())
        return;
    // the municipality that still exists when the code has had several
    int at = rows.first();
    for (int r : rows)
        if (VarIsNull(dma->tblcomuni->value(r, QStringLiteral("al"))))
            at = r;
    row->setValue(VarToStrSafe(dma->tblcomuni->value(at, QStringLiteral("comune"))));
    if (VerticalGridRow *prov = grid->row(6); prov && rowText(grid, 6).trimmed().isEmpty())
        prov->setValue(VarToStrSafe(dma->tblcomuni->value(at, QStringLiteral("prov"))));
}

// Rows 0-7 of the standard and F23 layouts. The codes go into the boxes of the printed
// forms: no more characters than they have.
void addPersonRows(VerticalGrid *grid, const std::function<QString(int)> &name, bool upperBirthProvince)
{
    grid->addTextRow(name(0), QStringLiteral("Nome"))->setMaxLength(SubjectSize::Nome);
    grid->addTextRow(name(1), QStringLiteral("Cognome"))->setMaxLength(SubjectSize::Cognome);
    grid->addFixedLookupRow(name(2), QStringLiteral("Sesso"), SexList());
    grid->addDateRow(name(3), QStringLiteral("Data di nascita"));
    VerticalGridRow *state = grid->addLookupRow(name(4), QStringLiteral("Stato di nascita"), &StatesLookup);
    state->setValue(QStringLiteral("ITALIA"));
    state->setMaxLength(SubjectSize::Luogo);
    VerticalGridRow *born = grid->addLookupRow(name(5), QStringLiteral("Comune di nascita"), &MunicipalitiesLookup);
    born->setMaxLength(SubjectSize::Luogo);
    SetEntryCheck(born->lineEdit(), [grid](const QString &text) { return birthMunicipalityError(grid, text); });
    QObject::connect(born, &VerticalGridRow::valueChanged, grid,
                     [grid](VerticalGridRow *row) { nameTypedCode(grid, row); });
    grid->addTextRow(name(6), QStringLiteral("Provincia di nascita"), upperBirthProvince)->setMaxLength(kProvinceCells);
    VerticalGridRow *cf = grid->addTextRow(name(7), QStringLiteral("Codice fiscale"), true, true);
    cf->setMaxLength(kCodiceFiscaleCells);
    SetEntryCheck(cf->lineEdit(), &CodiceFiscaleEntryError);
}
} // namespace

SubjectGrid::SubjectGrid(Layout layout, RadioGroup *kindGroup, VerticalGrid *grid, int number)
    : QObject(grid), m_layout(layout), m_kind(kindGroup), m_grid(grid), m_number(number)
{
}

SubjectGrid *SubjectGrid::standard(RadioGroup *kindGroup, VerticalGrid *grid, const QStringList &rowNames)
{
    Q_ASSERT(rowNames.size() == 12);
    auto name = [&](int i) { return i < rowNames.size() ? rowNames.at(i) : QStringLiteral("row%1").arg(i); };
    addPersonRows(grid, name, true);
    grid->addTextRow(name(8), QStringLiteral("Indirizzo di residenza"))->setMaxLength(SubjectSize::Indirizzo);
    grid->addTextRow(name(9), QStringLiteral("Civico"))->setMaxLength(SubjectSize::Civico);
    grid->addTextRow(name(10), QStringLiteral("Comune"))->setMaxLength(SubjectSize::Luogo);
    grid->addTextRow(name(11), QStringLiteral("Provincia"))->setMaxLength(kProvinceCells);
    auto *g = new SubjectGrid(Standard, kindGroup, grid);
    connect(kindGroup, &RadioGroup::itemIndexChanged, g, [kindGroup, grid] { ApplySubjectKind(kindGroup, grid); });
    ApplySubjectKind(kindGroup, grid);
    return g;
}

SubjectGrid *SubjectGrid::rli(RadioGroup *kindGroup, VerticalGrid *grid)
{
    return new SubjectGrid(Rli, kindGroup, grid);
}

SubjectGrid *SubjectGrid::f23(int number, RadioGroup *kindGroup, VerticalGrid *grid, const QStringList &rowNames)
{
    const QString n = QString::number(number);
    const QStringList stems = {QStringLiteral("cxNome"),   QStringLiteral("cxCognome"), QStringLiteral("cxSesso"),
                               QStringLiteral("cxNatoil"), QStringLiteral("cxStaton"),  QStringLiteral("cxComunen"),
                               QStringLiteral("cxProvn"),  QStringLiteral("cxCF")};
    auto name = [&](int i) { return rowNames.size() == 8 ? rowNames.at(i) : stems.at(i) + n; };
    addPersonRows(grid, name, false);
    return new SubjectGrid(F23, kindGroup, grid, number);
}

VerticalGridRow *SubjectGrid::row(SubjectRow role) const
{
    const int i = int(role);
    switch (m_layout) {
    case Standard:
        return m_grid->row(i);
    case Rli:
        if (role == SubjectRow::Nome)
            return m_grid->row(0);
        if (role == SubjectRow::Cognome)
            return m_grid->row(1);
        if (role == SubjectRow::Cf)
            return m_grid->row(2);
        return nullptr;
    case F23:
        return i <= int(SubjectRow::Cf) ? m_grid->row(i) : nullptr;
    }
    return nullptr;
}

void SubjectGrid::toSubject(bool ownerFlag)
{
    switch (m_layout) {
    case Standard:
        GridToSoggetto(ownerFlag, m_kind, m_grid, subject);
        break;
    case Rli:
        RLIGridToSoggetto(ownerFlag, m_kind, m_grid, subject);
        break;
    case F23:
        F23SubjectToSoggetto(m_kind, m_grid, subject);
        break;
    }
}

void SubjectGrid::fromSubject()
{
    if (!subject)
        return;
    if (m_layout == Rli)
        SoggettoToRLIGrid(m_kind, m_grid, *subject);
    else if (m_layout == Standard)
        SoggettoToGrid(m_kind, m_grid, *subject);
    else
        SoggettoToF23Grid(m_kind, m_grid, *subject);
}

void SubjectGrid::save()
{
    if (m_layout == Rli)
        SaveRLISubjectGrid(m_kind, m_grid);
    else if (m_layout == Standard)
        SaveSubjectGrid(m_kind, m_grid);
    else
        saveF23Grid(*this);
}

void SubjectGrid::load(QWidget *focusControl)
{
    if (m_layout == Rli)
        LoadRLISubjectGrid(focusControl, m_kind, m_grid, subject);
    else if (m_layout == Standard)
        LoadSubjectGrid(focusControl, m_kind, m_grid, subject);
    else
        loadGrid(focusControl, m_kind, m_grid, subject, &SoggettoToF23Grid);
}

void SubjectGrid::clear() { ClearSubjectGrid(m_grid); }
