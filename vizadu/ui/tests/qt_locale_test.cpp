// The Qt application takes the whole locale from the user's environment; amounts and rates made and read
// afterwards still use a decimal point. A program of its own: the application must come first.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/qt_driver.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/text/amount_text.h"
#include "vizadu/ui/data_exchange_helpers.h"

namespace {

TEST(QtApplicationFirst, NumbersKeepThePointUnderACommaLocale) {
    const char* comma = nullptr;
    // Tries two locales whose decimal mark is a comma and keeps the first the C library accepts;
    // the process locale is put back to C right after.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            comma = name;
            break;
        }
    }
    std::setlocale(LC_ALL, "C");
    if (comma == nullptr) GTEST_SKIP() << "no comma locale is installed: run tools/setup.sh";
    // The locale goes into the environment for the application to take; QT_QPA_PLATFORM is set
    // only if it is absent, since the last argument is 0.
    setenv("LC_ALL", comma, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qtpeer::EnsureApplication();

    // LC_CTYPE follows the environment, yet LC_NUMERIC must still be C, so printf and strtod keep
    // the point.
    ASSERT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), comma) << "the application took the user's locale";
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
    char plain[32];
    std::snprintf(plain, sizeof plain, "%.2f", 12.5);
    EXPECT_STREQ(plain, "12.50");
    EXPECT_EQ(std::strtod("1.2345", nullptr), 1.2345);

    Montant amount = 0;
    EXPECT_EQ(DoubleToMontantEx(amount, 12.50, 2), 1250);
    EXPECT_EQ(MontantToDoubleDec(-1250, 2), -12.5);
    std::string cours;
    CoursToText("1000", 7.7, "2000", 1.2345, &cours);
    EXPECT_EQ(cours, "1000@7.7000/2000@1.2345");
    std::string account1, account2;
    double rate1 = 0, rate2 = 0;
    EXPECT_EQ(ParseCoursText(cours.c_str(), &account1, &rate1, &account2, &rate2), 0);
    // Rates come back through float precision, hence the comparison with float-rounded values.
    EXPECT_EQ(rate1, static_cast<double>(7.7f));
    EXPECT_EQ(rate2, static_cast<double>(1.2345f));
    double typed = 0;
    EXPECT_TRUE(vizui::ParseDouble("8.1", typed));
    EXPECT_EQ(typed, 8.1);
    EXPECT_EQ(vizui::TextToFloat("1.2345"), 1.2345f);
}

}  // namespace
