#include "core/Settings.h"
#include "forms/f24elide/TFormEstremi.h"
#include "support/TestSupport.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Estremi, ChecksInOrderOnTrimmedTexts)
{
    struct Case {
        const char *office, *series, *number, *message;
    } cases[] = {
        {"TJN", "3", "567", ""},
        {" TJN ", " 3", "567 ", ""},
        {"TJ", "", "", "Il codice dell'ufficio deve avere una lunghezza di 3 caratteri"},
        {"TJNX", "3", "5", "Il codice dell'ufficio deve avere una lunghezza di 3 caratteri"},
        {"   ", "3", "5", "Il codice dell'ufficio deve avere una lunghezza di 3 caratteri"},
        {"TJN", "  ", "", "La serie deve essere specificata"},
        {"TJN", "3", " ", "Il numero deve essere specificato"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TFormEstremi::CheckEstremi(c.office, c.series, c.number), c.message)
            << c.office << "|" << c.series << "|" << c.number;
}

TEST(Estremi, ElementFromTheRegistrationData)
{
    struct Case {
        const char *office;
        int year;
        const char *series, *number, *sub, *element;
    } cases[] = {
        {"TJN", 2014, "3", "567", "000", "TJN1403000567000"},
        {" TJN", 2014, "3 ", " 567", "", "TJN1403000567000"}, // the checked, trimmed texts
        {"TJN", 1999, "1T", "123456", "1", "TJN991T123456001"},
        {"TJN", 2021, "ABC", "1234567", "1234", "TJN21ABC12345671234"}, // longer texts kept whole
    };
    for (const Case &c : cases)
        EXPECT_EQ(TFormEstremi::ComposeElemento(c.office, c.year, c.series, c.number, c.sub), c.element) << c.element;
    EXPECT_EQ(QString(cases[0].element).size(), 16);
}

TEST(Estremi, DialogStaysOpenUntilTheDataPassAndKeepsOfficeAndYear)
{
    {
        auto s = OpenSettings("\\ORVEL\\PLUVEX\\Estremi");
        s->setValue("cxTextEdit1/text", "ABC");
        s->setValue("cxSpinEdit1/value", 2009);
    }
    TFormEstremi form;
    EXPECT_EQ(form.cxSpinEdit1->value(), 2014);
    EXPECT_EQ(form.cxTextEdit4->text(), "000");
    EXPECT_EQ(form.windowTitle(), "Vecchi estremi di registrazione");
    int result = -1;
    QTimer::singleShot(0, &form, [&] {
        // restored on show
        EXPECT_EQ(form.cxTextEdit1->text(), "ABC");
        EXPECT_EQ(form.cxSpinEdit1->value(), 2009);
        form.cxTextEdit1->clear();
        QTest::keyClicks(form.cxTextEdit1, "tjn");
        EXPECT_EQ(form.cxTextEdit1->text(), "TJN"); // upper case as typed
        form.cxSpinEdit1->setValue(2016);
        form.cxButton1->click();
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].text, "La serie deve essere specificata");
        EXPECT_FALSE(form.isHidden());
        QTest::keyClicks(form.cxTextEdit2, "3");
        QTest::keyClicks(form.cxTextEdit3, "1234567"); // at most 6
        form.cxButton1->click();
    });
    result = form.exec();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form.Elemento(), "TJN1603123456000");

    // office and year stored on close, restored by the next dialog
    TFormEstremi next;
    QTimer::singleShot(0, &next, [&] {
        EXPECT_EQ(next.cxTextEdit1->text(), "TJN");
        EXPECT_EQ(next.cxSpinEdit1->value(), 2016);
        EXPECT_EQ(next.cxTextEdit2->text(), "");
        next.cxButton2->click();
    });
    EXPECT_EQ(next.exec(), QDialog::Rejected);
}
