// The report template reader: any content loads or throws ReportLoadError (nothing else), and a
// loaded template prepares its pages.
#include "FuzzSupport.h"
#include "docs/Report.h"
#include "docs/ReportTemplate.h"
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv); // fonts need the application object
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Report r;
    try {
        r.loadFromData(fuzz::bytes(data, size), QStringLiteral("/nonexistent"));
    } catch (const ReportLoadError &) {
        fuzz::check(!r.isLoaded());
        return 0;
    }
    fuzz::check(r.isLoaded());
    r.prepare();
    return 0;
}
