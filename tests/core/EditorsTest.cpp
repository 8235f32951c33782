#include "core/Currency.h"
#include "core/NumberEdit.h"
#include "core/Services.h"
#include "platform/NullableDateEdit.h"
#include <QLineEdit>
#include <gtest/gtest.h>
#include <limits>

TEST(NullableDateEditTest, EmptyIsNotToday)
{
    NullableDateEdit e;
    EXPECT_TRUE(e.isNull());
    EXPECT_FALSE(e.value().isValid());
    e.lineEdit()->setText("5/3/2021");
    e.commit();
    EXPECT_EQ(e.date(), QDate(2021, 3, 5));
    EXPECT_EQ(e.lineEdit()->text(), "05/03/2021");
    e.lineEdit()->setText("31/02/2021");
    e.commit();
    EXPECT_EQ(e.date(), QDate(2021, 3, 5));
    e.lineEdit()->clear();
    e.commit();
    EXPECT_TRUE(e.isNull());
}

TEST(NullableDateEditTest, TodayIsTheProgramClock)
{
    Clock::setToday(QDate(2021, 6, 30));
    EXPECT_EQ(NullableDateEdit::today(), QDate(2021, 6, 30));
}

TEST(NumberEditTest, MoneyKeepsFourDecimalsAndShowsEuro)
{
    CurrencyEdit e;
    e.setText("1234,56789");
    e.commit();
    EXPECT_EQ(e.value().value<Currency>().raw(), 12345679);
    EXPECT_EQ(e.text(), QString::fromUtf8("€ 1.234,57"));
    e.setText("");
    e.commit();
    EXPECT_TRUE(e.isNull());
    e.setText("5000000000000000000");
    e.commit();
    EXPECT_EQ(e.value().value<Currency>(), Currency::fromInt(900000000000000)); // never wraps round
    NumberEdit f;
    f.setText("2,5");
    f.commit();
    EXPECT_DOUBLE_EQ(f.value().toDouble(), 2.5);
    EXPECT_EQ(f.text(), "2,5");
}

TEST(NumberEditTest, LeavingWithoutTypingKeepsTheExactValue)
{
    CurrencyEdit e;
    e.setValue(QVariant::fromValue(Currency::fromRaw(12345678)));
    EXPECT_EQ(e.text(), QString::fromUtf8("€ 1.234,57"));
    e.commit(); // as leaving the editor does
    EXPECT_EQ(e.value().value<Currency>().raw(), 12345678);
    NumberEdit f;
    f.setDecimals(1);
    f.setNumber(2.25);
    f.commit();
    EXPECT_DOUBLE_EQ(f.value().toDouble(), 2.25);
    f.setText("3,5"); // a typed text is still read
    f.commit();
    EXPECT_DOUBLE_EQ(f.value().toDouble(), 3.5);
}

// "nan" and "inf" are no numbers: typed, they leave the value as it was; set from code,
// they leave the editor empty (never a money amount made from NaN or infinity).
TEST(NumberEditTest, NanAndInfinityAreNoNumbers)
{
    CurrencyEdit e;
    e.setNumber(12.5);
    NumberEdit f;
    f.setNumber(3);
    for (const char *text : {"nan", "inf", "-inf", "infinity", "NAN", "€ inf"}) {
        e.setText(text);
        e.commit();
        EXPECT_EQ(e.value().value<Currency>(), Currency::fromCents(1250)) << text;
        EXPECT_EQ(e.text(), QString::fromUtf8("€ 12,50")) << text;
        f.setText(text);
        f.commit();
        EXPECT_DOUBLE_EQ(f.value().toDouble(), 3.0) << text;
    }
    e.setNumber(std::numeric_limits<long double>::quiet_NaN());
    EXPECT_TRUE(e.isNull());
    e.setValue(QVariant(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(e.isNull());
    f.setValue(QVariant(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(f.isNull());
}
