// Runs a test under each of the locales the user interface may set for the whole process: two whose
// decimal separator is a comma, and C. The test's numbers must read and write the same under all three.
#pragma once

#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace plattest {

inline constexpr const char* kProcessLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "C"};

// Sets LC_ALL to the parameter, as the application object does from the environment, and puts the
// previous locale back afterwards.
class UnderProcessLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        previous_ = setlocale(LC_ALL, nullptr);
        if (setlocale(LC_ALL, GetParam()) == nullptr)
            GTEST_SKIP() << GetParam() << " is not installed: run tools/setup.sh";
        if (std::string(GetParam()) != "C") {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            ASSERT_STREQ(text, "1,5");  // plain printf really writes a comma here
        }
    }
    void TearDown() override { setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

// "de_DE.UTF-8" as "de_DE_UTF_8", a name GoogleTest accepts.
inline std::string LocaleTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace plattest

#define INSTANTIATE_UNDER_PROCESS_LOCALES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite, ::testing::ValuesIn(plattest::kProcessLocales), plattest::LocaleTestName)
