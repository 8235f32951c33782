// The INI reader (subject files, property stores): reading fails only on UTF-16 text, every
// value written can be read back, and no value written ever starts a line of its own.
#include "FuzzSupport.h"
#include "core/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(fuzz::bytes(data, size), ".ini");
    IniFile ini(path);
    // UTF-16 text (its byte order mark or any NUL byte) is refused, and then nothing was read.
    if (!ini.load()) {
        const QByteArray in = fuzz::bytes(data, size);
        fuzz::check(ini.lines().isEmpty());
        fuzz::check(in.contains('\0') || in.startsWith("\xFF\xFE") || in.startsWith("\xFE\xFF"));
        return 0;
    }
    const QStringList sections = ini.sections();
    for (const QString &section : sections) {
        fuzz::check(ini.sectionExists(section));
        for (const QString &key : ini.keys(section)) {
            fuzz::check(ini.valueExists(section, key));
            ini.readString(section, key);
            ini.readInteger(section, key);
        }
    }
    const int before = int(ini.lines().size());
    ini.writeString(QStringLiteral("anagrafica"), QStringLiteral("nome"), QStringLiteral("a\r\nb=c\n[x]"));
    fuzz::check(ini.readString(QStringLiteral("anagrafica"), QStringLiteral("nome")) == QStringLiteral("a  b=c [x]"));
    fuzz::check(ini.lines().size() <= before + 2);
    if (!sections.isEmpty()) {
        ini.eraseSection(sections.first());
        fuzz::check(!ini.sectionExists(sections.first()));
    }
    return 0;
}
