#include "forms/common/TemplateFit.h"
#include "docs/ReportTemplate.h"
#include "forms/common/FormsTestSupport.h"
#include <QDir>
#include <QFontInfo>
#include <gtest/gtest.h>

using formstest::BoxesOutOfFrame;
using formstest::CutText;

namespace {

QString joined(const QStringList &faults) { return faults.join(QLatin1Char('\n')); }

// Every static text of a template page that does not print whole, every box out of its
// frame, and every font that is not the one the template names.
QStringList templateFaults(const QString &file, const ReportPageLayout &page)
{
    QStringList faults;
    for (const ReportObjectDef &o : page.objects) {
        if (!o.isTextKind())
            continue;
        const QString family = QFontInfo(o.font).family();
        if (family != o.font.family())
            faults
                << QStringLiteral("%1, %2: carattere %3 al posto di %4").arg(file, page.name, family, o.font.family());
        for (const QString &f : CutText(o, o.text))
            faults << QStringLiteral("%1, %2, \"%3\": %4").arg(file, page.name, QString(o.text).replace('\n', ' '), f);
    }
    for (const QString &f : BoxesOutOfFrame(page))
        faults << file + QStringLiteral(", ") + f;
    for (const QString &f : formstest::TextsOverOthers(page))
        faults << file + QStringLiteral(", ") + f;
    return faults;
}

} // namespace

// Every template shipped beside the program (not only the four forms): each static text fits
// its box at its font and each box sits inside its frame, the same margin on both sides.
TEST(ShippedTemplates, EveryTextFitsAndEveryBoxSitsInItsFrame)
{
    const QDir dir(QCoreApplication::applicationDirPath());
    const QStringList files = dir.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    for (const char *form : {"f24Elide.fr3", "f24.fr3", "mod69.fr3", "rli.fr3"})
        EXPECT_TRUE(files.contains(QLatin1String(form))) << form;
    QStringList faults;
    for (const QString &file : files) {
        const ReportTemplate t = LoadReportTemplateFile(dir.filePath(file));
        for (const auto &page : t.pages)
            faults << templateFaults(file, *page);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " difetti:\n" << joined(faults).toStdString();
}

// The check itself, on a small template that holds one case of each fault beside texts and
// boxes that fit.
TEST(ShippedTemplates, CheckFindsCutTextsAndBoxesOutOfTheirFrame)
{
    const ReportTemplate t = ParseReportTemplate(R"(<report version="1" font="Liberation Sans" size="5.6">
      <page name="P">
        <label name="Corta" x="10" y="10" w="6" h="2.6" wrap="false">CDC</label>
        <label name="Stretta" x="10" y="14" w="4.36" h="2.6" wrap="false">CDC</label>
        <label name="Spezzata" x="10" y="18" w="12" h="6">Sottonumero del contratto</label>
        <label name="Bassa" x="10" y="26" w="40" h="1.5">Annualità</label>
        <text name="Caselle" x="10" y="30" w="6" h="4" font="Liberation Mono" size="8" pitch="2" cells="true"/>
        <rect x="8" y="40" w="100" h="20" width="0.15"/>
        <text name="Dentro" x="9" y="42" w="50" h="4" frame="all"/>
        <text name="Fuori" x="62" y="42" w="47" h="4" frame="all"/>
        <rect x="8" y="70" w="100" h="20" width="0.15"/>
        <text name="Sinistra" x="9" y="72" w="50" h="4" frame="all"/>
        <text name="Destra" x="60" y="72" w="48" h="4" frame="all"/>
        <shade x="8" y="100" w="100" h="4" fill="#1f3f6f"/>
        <label x="9.5" y="100" w="97" h="4" bold="true">SEZIONE</label>
        <text name="SottoLaBarra" x="8" y="106" w="100" h="4" frame="all"/>
        <text name="Libera" x="120" y="106" w="10" h="4"/>
        <rect x="8" y="120" w="100" h="20" width="0.3"/>
        <rect x="10" y="122" w="100" h="6" width="0.15"/>
      </page>
    </report>)");
    const ReportPageLayout &page = *t.pages.at(0);
    const auto cut = [&](const char *name, const QString &text) {
        return CutText(page.objects.at(page.byName.value(AsciiFolded(QLatin1String(name)))), text);
    };
    EXPECT_TRUE(cut("Corta", QStringLiteral("CDC")).isEmpty()) << joined(cut("Corta", "CDC")).toStdString();
    EXPECT_EQ(cut("Stretta", QStringLiteral("CDC")).size(), 1); // "CDC" wider than 3.36 mm
    EXPECT_TRUE(joined(cut("Spezzata", QStringLiteral("Sottonumero del contratto"))).contains("parola spezzata"));
    EXPECT_TRUE(joined(cut("Bassa", QStringLiteral("Annualità"))).contains("1 righe"));
    EXPECT_TRUE(cut("Caselle", QStringLiteral("123")).isEmpty());
    EXPECT_TRUE(joined(cut("Caselle", QStringLiteral("1234"))).contains("4 caratteri in 3 caselle"));
    EXPECT_TRUE(cut("Libera", QString()).isEmpty());

    const QString frames = joined(BoxesOutOfFrame(page));
    EXPECT_TRUE(frames.contains("Fuori esce a destra di 1.00 mm")) << frames.toStdString();
    EXPECT_TRUE(frames.contains("margine 1.00 mm a sinistra (Sinistra), 0.00 mm a destra (Destra)"))
        << frames.toStdString();
    EXPECT_FALSE(frames.contains("SottoLaBarra")) << frames.toStdString();
    EXPECT_TRUE(frames.contains("riquadro a 10.00 mm, 122.00 mm esce a destra di 2.00 mm")) << frames.toStdString();
    EXPECT_EQ(BoxesOutOfFrame(page).size(), 3) << frames.toStdString();
    EXPECT_TRUE(formstest::TextsOverOthers(page).isEmpty()) << joined(formstest::TextsOverOthers(page)).toStdString();
}

// Texts are placed as drawn: a caption aligned right runs over the one on its left only when
// their letters meet, and a caption spilling into a box is found.
TEST(ShippedTemplates, CheckFindsTextsOverOtherTexts)
{
    const ReportTemplate t = ParseReportTemplate(R"(<report version="1" font="Liberation Sans" size="6">
      <page name="P">
        <label x="10" y="10" w="40" h="3" wrap="false">Codice fiscale</label>
        <label x="20" y="10" w="40" h="3" wrap="false" align="right">Firma</label>
        <label x="10" y="20" w="40" h="3" wrap="false">Data di nascita del locatore</label>
        <label x="30" y="20" w="12" h="3" wrap="false" align="right">Sesso</label>
        <label x="10" y="30" w="30" h="4" wrap="false" valign="center">Importo del canone</label>
        <text name="Casella" x="25" y="30" w="20" h="4" frame="all"/>
      </page>
    </report>)");
    const QString found = joined(formstest::TextsOverOthers(*t.pages.at(0)));
    EXPECT_FALSE(found.contains("Firma")) << found.toStdString();
    EXPECT_TRUE(found.contains("\"Data di nascita del locatore\" sopra etichetta \"Sesso\"")) << found.toStdString();
    EXPECT_TRUE(found.contains("\"Importo del canone\" dentro la casella Casella")) << found.toStdString();
}
