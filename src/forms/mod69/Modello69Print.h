#pragma once
#include <QString>
#include <QStringList>

class TdmRep_Mod69;

// Fills the Modello 69 template ("mod69.fr3", three pages) from the tables and values of
// the data module, one sheet at a time, two copies ("Copia per l'ufficio", then "Copia per
// il richiedente"), and shows them. No widgets: messages go through the module's hooks.
// A template object that is not a text where the form expects one throws ReportError.
class Modello69Print {
public:
    explicit Modello69Print(TdmRep_Mod69 &module) : dm(module) {}

    // Builds and shows the whole printout; false (nothing shown) after a reported failure.
    bool MakeModello69();

    bool LoadModello69Template();
    bool SetGeneralMemos();
    bool StartCopy(const QString &footer);
    bool SetPagineSoggetti();
    bool SetPagineImmobili();
    bool SetPagineDeleganti();
    void ClearQuadroB();
    void ClearQuadroC();
    void ClearQuadroD();
    void ClearPage3();
    void FillQuadroC();

    // Subject numbers of two characters each, four to a line joined by one blank.
    static QStringList NumberLines(const QString &numbers);

private:
    // Shows only that template page (0..2).
    void showOnlyPage(int page);
    // Counts the sheet, writes "k di N" into numberMemo and prepares the visible page;
    // false after reporting error.
    bool prepareSheet(const QString &numberMemo, const QString &error);

    TdmRep_Mod69 &dm;
};

// The Modello 69 print on that module.
bool MakeModello69(TdmRep_Mod69 &module);
// Makes MakeModello69 the module's Modello 69 print (its MakeModello69Hook).
void RegisterModello69Print(TdmRep_Mod69 &module);
