// The uninstaller's log ("Uninstall.log"): any bytes decode and parse; every section read has
// its keys once each, and the lines not understood are numbered within the text.
#include "FuzzSupport.h"
#include "engine/UninstallLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = UninstallLog::decode(fuzz::bytes(data, size));
    UninstallLog log;
    log.parse(text);
    const int lineCount = int(text.count(QLatin1Char('\n'))) + 1;
    for (int line : log.badLines())
        fuzz::check(line >= 1 && line <= lineCount);
    for (const char *section : {"Info", "Files", "Groups", "RegistryValues", "RegistryKeys", "Dirs"}) {
        const QString s = QLatin1String(section);
        const QStringList keys = log.keys(s);
        fuzz::check(keys.size() == log.entries(s).size());
        for (const QString &k : keys) {
            fuzz::check(!k.isEmpty());
            log.intValue(s, k, 0);
        }
    }
    int v = 0;
    ParseLogInteger(text, v);
    return 0;
}
