#include "docs/DefaultServices.h"
#include "core/DesktopServices.h"
#include "core/Messages.h"
#include "core/Services.h"
#include "docs/ReportPdf.h"
#include "docs/ReportPreview.h"
#include "docs/ReportViewer.h"
#include "docs/TFormRepPreview.h"
#include "platform/PrintPreview.h"
#include "platform/WindowRules.h"

void InstallDefaultServices()
{
    InstallDesktopServices();
    setMessageOwnerWindow(nullptr);
    Clock::setToday(QDate());
    resetBeepCount();
    setPrintPreviewService(nullptr);
    setReportPrintDialogs(nullptr);
    SetReportPdfExportSettings(nullptr);
    ReportPdfExportSettings() = PdfExportSettings();
    SetReportViewer(&ShowReport);
    InstallWindowRules();
}
