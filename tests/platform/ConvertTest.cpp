#include <gtest/gtest.h>

#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

namespace {

using plat::NumberText;

TEST(Convert, StrToFloatUsesTheUsersSeparator) {
    {
        plat::ScopedSeparators s(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(plat::strToFloat(QStringLiteral(" 2,5 ")), 2.5L);
        EXPECT_EQ(plat::strToFloat(QStringLiteral("-12,50")), -12.5L);
        EXPECT_EQ(plat::strToFloat(QStringLiteral("1E3")), 1000.0L);
        EXPECT_EQ(plat::strToFloat(QStringLiteral(",5")), 0.5L);
        EXPECT_THROW(plat::strToFloat(QStringLiteral("2.5")), plat::EConvertError);
        EXPECT_THROW(plat::strToFloat(QStringLiteral("1.000,00")), plat::EConvertError);
    }
    plat::ScopedSeparators s(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(plat::strToFloat(QStringLiteral("2.5")), 2.5L);
    for (const char* bad : {"", " ", "-", "abc", "1e", "1..2", "1,000", "12a", "1e999999"}) {
        try {
            plat::strToFloat(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const plat::EConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value")
                                       .arg(QString::fromLatin1(bad)));
        }
    }
}

TEST(Convert, ExactRounding) {
    NumberText n;
    ASSERT_TRUE(plat::parseNumberText(QStringLiteral("0.00125"), QLatin1Char('.'), &n));
    EXPECT_EQ(n.rounded(4, NumberText::Rounding::HalfEven).toFixed(4, QLatin1Char('.')),
              QStringLiteral("0.0012"));
    EXPECT_EQ(n.rounded(4, NumberText::Rounding::HalfAwayFromZero).toFixed(4, QLatin1Char('.')),
              QStringLiteral("0.0013"));
    ASSERT_TRUE(plat::parseNumberText(QStringLiteral("-9.995"), QLatin1Char('.'), &n));
    EXPECT_EQ(n.rounded(2, NumberText::Rounding::HalfAwayFromZero).toFixed(2, QLatin1Char(',')),
              QStringLiteral("-10,00"));
    ASSERT_TRUE(plat::parseNumberText(QStringLiteral("-0.004"), QLatin1Char('.'), &n));
    EXPECT_EQ(n.rounded(2, NumberText::Rounding::HalfAwayFromZero).toFixed(2, QLatin1Char('.')),
              QStringLiteral("0.00"));
    ASSERT_TRUE(plat::parseNumberText(QStringLiteral("12E2"), QLatin1Char('.'), &n));
    EXPECT_EQ(n.rounded(2, NumberText::Rounding::HalfEven).toFixed(2, QLatin1Char('.')),
              QStringLiteral("1200.00"));
}

TEST(Convert, StrToDateInTheShortDateFormat) {
    EXPECT_EQ(plat::strToDate(QStringLiteral("31/01/2020")), QDate(2020, 1, 31));
    EXPECT_EQ(plat::strToDate(QStringLiteral(" 1/2/2020 ")), QDate(2020, 2, 1));
    EXPECT_EQ(plat::strToDate(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    const int year = QDate::currentDate().year();
    EXPECT_EQ(plat::strToDate(QStringLiteral("05/06")), QDate(year, 6, 5));
    EXPECT_EQ(plat::strToDate(QStringLiteral("05/06/%1").arg(year % 100, 2, 10, QLatin1Char('0'))),
              QDate(year, 6, 5));
    for (const char* bad : {"", "31/02/2020", "01.02.2020", "2020-01-31", "01/13/2020", "1/2/3/4",
                            "01/02/2020 10:00", "ab/cd/efgh", "01/02/20201"}) {
        try {
            plat::strToDate(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const plat::EConvertError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' is not a valid date").arg(QString::fromLatin1(bad)));
        }
    }
}

}  // namespace
