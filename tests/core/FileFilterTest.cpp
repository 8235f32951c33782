#include "core/FileFilter.h"
#include <gtest/gtest.h>

TEST(FileFilter, PipeFiltersBecomeQtFilters)
{
    const std::pair<const char *, const char *> cases[] = {
        {"File soggetto (*.sog)|*.sog|File VCard (*.vcf)|*.vcf|Tutti i file (*.*)|*.*",
         "File soggetto (*.sog);;File VCard (*.vcf);;Tutti i file (*)"},
        {"File soggetto (*.sog)|*.sog|Tutti i file|*.*", "File soggetto (*.sog);;Tutti i file (*)"},
        {"File f24 Elide (*.f24Elide)|*.f24Elide", "File f24 Elide (*.f24Elide)"},
        {"Documenti|*.doc;*.odt", "Documenti (*.doc *.odt)"},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}
