/*
 * Runs the parser, the formatter and a whole sheet calculation under a German process locale,
 * where the C library's decimal point is a comma, and expects the results of a point separator.
 * The locale is global to the process, so the fixture sets it before the test and restores it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "engine/number_text.h"
#include "engine/sheet_calculation.h"

namespace gpa {
namespace {

// The engine reads and writes numbers the same whatever the process locale:
// the separator is always a parameter.
class GermanLocaleTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
      // setlocale returns null for an unknown name and changes nothing, so the next spelling can
      // be tried.
      if (std::setlocale(LC_ALL, name) != nullptr) return;
    }
    GTEST_SKIP() << "no German locale: the fixture engine_make_german_locale makes one with "
                    "localedef (package locales)";
  }
  // Runs even after a skip; later tests in this process rely on the C locale.
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocaleTest, ParsingAndFormattingIgnoreIt) {
  // Proves that the locale took effect; otherwise the checks below would pass without testing
  // anything.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(ParseNumberText("1.5", U'.').value, 1.5f);
  EXPECT_EQ(ParseNumberText("1,5", U'.').kind, NumberKind::NotANumber);
  EXPECT_EQ(ParseNumberText("1.0000000596046447754448351086242752217003726400434970855712890625" +
                                std::string(300, '0') + "1",
                            U'.')
                .value,
            1.00000012f);
  EXPECT_EQ(FormatAverage(3.0625f, U'.'), "3.063");
  EXPECT_EQ(FormatAverage(std::numeric_limits<float>::max(), U'.'), "3.4028234663852886E38");

  SheetTexts sheet;
  sheet[0] = {"80", "15"};
  sheet[1] = {"95", "1.0"};
  const CalcOutcome outcome = CalculateSheet(sheet, U'.');
  EXPECT_EQ(outcome.fault, std::nullopt);
  EXPECT_EQ(FormatAverage(outcome.average, U'.'), "3.063");
}

}  // namespace
}  // namespace gpa
