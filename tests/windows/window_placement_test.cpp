/*
 * Checks where a window's top left corner lands when it is centred in an area, for each of three
 * rules. Every case carries an area, a size, a rule and the expected corner, and one parameterised
 * test runs them all. The function under test is pure geometry, so no window or screen is needed.
 */
#include "ui/window/window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gpa::CentredCorner;
using gpa::Centring;

struct CentringCase {
  // Also becomes part of the test's name, so it must be unique and made of letters and digits
  // only.
  std::string name;
  QRect area;
  QSize size;
  // On an area 1025 wide and a window 360 wide, half the spare is 665 / 2, cut to 332. Centre on
  // centre takes pixel 512 of the area minus pixel 179 of the window and gives 333. For a window
  // 60 too wide, half the spare is -30, which the rule within the area raises to the area's edge.
  Centring rule;
  QPoint corner;
};

// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace. Without
// it a failure would print the struct's raw bytes.
void PrintTo(const CentringCase& c, std::ostream* out) {
  *out << c.name;
}

class CentringTest : public testing::TestWithParam<CentringCase> {};

TEST_P(CentringTest, PutsTheCornerWhereTheRuleSays) {
  const CentringCase& c = GetParam();
  EXPECT_EQ(CentredCorner(c.area, c.size, c.rule), c.corner);
}

// The message window is 360 x 131, the main window 545 x 380.
INSTANTIATE_TEST_SUITE_P(
    Rules, CentringTest,
    testing::Values(CentringCase{"EvenSpareSplitsEqually",
                                 {0, 0, 1024, 768},
                                 {360, 131},
                                 Centring::HalfTheSpare,
                                 {332, 318}},
                    CentringCase{"OddSpareLeavesTheExtraPixelRightAndBelow",
                                 {0, 0, 1025, 769},
                                 {360, 131},
                                 Centring::HalfTheSpare,
                                 {332, 319}},
                    CentringCase{"SecondScreenCountsFromItsOwnCorner",
                                 {1920, 0, 1280, 1024},
                                 {545, 380},
                                 Centring::HalfTheSpare,
                                 {2287, 322}},
                    CentringCase{"LargerWindowOverhangsBothSides",
                                 {0, 0, 300, 100},
                                 {360, 131},
                                 Centring::HalfTheSpare,
                                 {-30, -15}},
                    CentringCase{"WithinAreaLikeHalfTheSpareWhenItFits",
                                 {0, 0, 1024, 768},
                                 {360, 131},
                                 Centring::HalfTheSpareWithinArea,
                                 {332, 318}},
                    CentringCase{"WithinAreaKeepsALargerWindowOnTheAreasCorner",
                                 {1920, 100, 300, 100},
                                 {360, 131},
                                 Centring::HalfTheSpareWithinArea,
                                 {1920, 100}},
                    CentringCase{"WithinAreaClampsOnlyTheSideThatOverhangs",
                                 {0, 0, 300, 768},
                                 {360, 131},
                                 Centring::HalfTheSpareWithinArea,
                                 {0, 318}},
                    CentringCase{"CentrePixelsMeetOnAnOddArea",
                                 {0, 0, 1025, 768},
                                 {360, 131},
                                 Centring::CentreOnCentre,
                                 {333, 318}},
                    CentringCase{"CentrePixelsMeetOnASecondScreen",
                                 {1920, 0, 1280, 1024},
                                 {360, 131},
                                 Centring::CentreOnCentre,
                                 {2380, 446}}),
    [](const testing::TestParamInfo<CentringCase>& info) { return info.param.name; });

}  // namespace
