#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "app/TFormSplash.h"
#include "core/AppPaths.h"
#include "core/ItalianTexts.h"
#include "core/Services.h"
#include "core/WaitPopup.h"
#include "data/Tdma.h"
#include "data/Tdmi.h"
#include "docs/TFormRepPreview.h"
#include "forms/common/TdmRep_Mod69.h"
#include "forms/common/TdmRep_Mod69Ui.h"
#include "forms/f24elide/TFormEstremi.h"
#include "forms/f24elide/Tdm_f24Erario.h"
#include "forms/mod69/Modello69Print.h"
#include "forms/rli/Tdm_RLI.h"
#include "platform/NullableDateEdit.h"
#include <QApplication>

void RunUnitInitialisations()
{
    ApplyItalianComponentTexts();
    HideWait();
    InitApplicationFolders();
    Trace(QStringLiteral("Init"));
    FormSplash = nullptr;
    Trace(QStringLiteral("ShowSplash"));
    ShowSplash();
}

void CreateApplicationObjects(QApplication &app)
{
    Trace(QStringLiteral("BEGIN PROGRAM"));
    // Only the name: a display name would be appended to every window title.
    app.setApplicationName(QStringLiteral("ORVEL - Calcolatrice"));
    if (FormSplash)
        FormSplash->SetProgressMax(7);
    FormPluvexMain = new TFormPluvexMain;
    FormEstremi = new TFormEstremi(FormPluvexMain);
    SplashStep();
    dm_f24Erario = new Tdm_f24Erario(&app);
    SplashStep();
    dm_RLI = new Tdm_RLI(&app);
    SplashStep();
    dma = new Tdma(&app);
    SplashStep();
    dmi = new Tdmi(&app);
    SplashStep();
    dmRep_Mod69 = new TdmRep_Mod69(&app);
    ConnectReportModuleUi(*dmRep_Mod69);
    RegisterModello69Print(*dmRep_Mod69);
    SplashStep();
    // The report preview window is made when a report is first shown (EnsureReportPreviewForm).
    SplashStep();
}

void DestroyApplicationObjects()
{
    delete FormRepPreview; // made on demand, owned by the main window once that was shown
    delete FormPluvexMain; // owns FormEstremi
    FormPluvexMain = nullptr;
    FormEstremi = nullptr;
    delete dmRep_Mod69;
    dmRep_Mod69 = nullptr;
    delete dmi;
    dmi = nullptr;
    delete dma;
    dma = nullptr;
    delete dm_RLI;
    dm_RLI = nullptr;
    delete dm_f24Erario;
    dm_f24Erario = nullptr;
    delete FormSplash;
}

int RunPluvex(QApplication &app)
{
    RunUnitInitialisations();
    CreateApplicationObjects(app);
    FormPluvexMain->show();
    const int rc = app.exec();
    Trace(QStringLiteral("END PROGRAM"));
    DestroyApplicationObjects();
    return rc;
}
