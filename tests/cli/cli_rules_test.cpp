// The rules a group's rows go through: words, filters, attempts, the sums
// and the ranks, on small tables of cases.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cli/blanks.h"
#include "cli/course_group.h"
#include "cli/exact_sum.h"
#include "cli/group_calculation.h"
#include "cli/report.h"
#include "cli/row_filters.h"
#include "cli/row_verdict.h"
#include "engine/sheet_calculation.h"

namespace gpa::cli {
namespace {

// Checks the rules that turn a group's rows into an average and a rank, mostly by running one test
// body over a table of named cases. Row texts go through JudgeRow and the verdicts into
// GroupCalculation, while exact sums, filters, attempts, ranks and trimming are exercised
// directly. The objects under test are built inside the test bodies, so no case sees the state of
// another. Where an object takes several calls their order matters: extra words are added before a
// row is judged, filters are bound to a header before they are asked about rows, and a course
// group is finished after its last attempt.
std::string Named(const char* name) {
  return name;
}

// Up to ten rows the calculation is the window's, fault for fault and bit
// for bit.
struct WindowCase {
  // Becomes part of the GoogleTest test name, so it must be unique in its table and hold only
  // ASCII letters, digits and underscores.
  const char* name;
  std::vector<RowTexts> rows;
};

// A case prints as its name, also in the test's name that ctest lists.
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowRowsTest : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowRowsTest, AtMostTenRowsGiveWhatTheSheetGives) {
  // Left empty, so only the scale's own words are understood, as in CalculateSheet, which is given
  // no extra words.
  const ExtraWords words;
  GroupCalculation calculation;
  for (const RowTexts& row : GetParam().rows) {
    calculation.Add(JudgeRow(row.grade, row.credit, words, U'.'));
  }
  // The expected outcome is computed, not written down: a case holds only its rows, and a change
  // to the sheet's rules moves both sides of the comparison.
  const CalcOutcome expected = CalculateSheet(GetParam().rows, U'.');
  const CalcOutcome got = calculation.Outcome();
  EXPECT_EQ(got.fault, expected.fault);
  EXPECT_EQ(got.row, expected.row);
  // Comparing the bits is stricter than comparing floats: 0.0 and -0.0 differ here, and a NaN
  // equals itself if its bits are the same. The average must agree even when there is a fault.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(got.average),
            std::bit_cast<std::uint32_t>(expected.average));
}

// TenDriftingRows sits on the limit of ten; one more row would leave the range where both
// calculations must agree. In SumOverflowBeatsALaterIllegalGrade the credits reach 6e38 on the
// second row, past the largest float of about 3.4e38, before the illegal grade of the third row is
// met. A new case must keep to ten rows or fewer.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowRowsTest,
    testing::Values(WindowCase{"PassFailAndFail", {{"通过", "2"}, {"不及格", "2"}, {"90", "2"}}},
                    // Float sums lose the 0.1s that an exact sum keeps.
                    WindowCase{"TenDriftingRows",
                               {{"66", "0.1"},
                                {"72", "0.3"},
                                {"86", "0.7"},
                                {"75", "1.1"},
                                {"83", "0.1"},
                                {"66", "2.3"},
                                {"89", "0.9"},
                                {"64", "0.3"},
                                {"77", "1.7"},
                                {"72", "0.1"}}},
                    WindowCase{"SumOverflowBeatsALaterIllegalGrade",
                               {{"50", "3e38"}, {"50", "3e38"}, {"abc", "1"}}},
                    WindowCase{"HalfFilledBeatsAnEarlierIllegalGrade", {{"abc", "1"}, {"90", ""}}},
                    WindowCase{"IllegalCreditOfAPassFailRow", {{"通过", "x"}}},
                    WindowCase{"OnlyEmptyGrades", {{"", "3"}, {"", "2"}}},
                    WindowCase{"ZeroCredits", {{"90", "0"}, {"80", "-0"}}},
                    WindowCase{"NegativeCredit", {{"90", "3"}, {"60", "-1"}}},
                    WindowCase{"GapScore", {{"63.95", "2"}, {"100", "1"}}}),
    [](const auto& info) { return Named(info.param.name); });

// Beyond ten rows the sums are exact and the average is rounded once.
TEST(ExactSumTest, RoundsOnceToNearestTiesToEven) {
  // An empty sum means that the rounded result would lie beyond the largest float.
  struct Case {
    const char* name;
    std::vector<float> terms;
    std::optional<float> sum;
  };
  const float max = std::numeric_limits<float>::max();
  // Next to 1 floats are 2^-23 apart, so 1 + 2^-24 is a tie and goes to the even neighbour 1,
  // while a further 2^-60 tips it upwards. That term is too small for a double holding 1 to keep,
  // so going through double would fail here. At the top, max is 2^128 - 2^104 with a step of
  // 2^104: adding 2^102 falls back to max, but adding 2^103 is a tie whose even neighbour is
  // 2^128, which no float holds.
  const std::vector<Case> cases = {
      {"HalfwayRoundsToEvenBelow", {1.0f, 0x1p-24f}, 1.0f},
      {"JustAboveHalfwayRoundsUp", {1.0f, 0x1p-24f, 0x1p-60f}, 1.0f + 0x1p-23f},
      {"HalfwayRoundsToEvenAbove", {1.0f + 0x1p-23f, 0x1p-24f}, 1.0f + 0x1p-22f},
      {"ManySmallTermsAreNotLost", std::vector<float>(1 << 12, 0x1p-30f), 0x1p-18f},
      {"BelowTheOverflowHalfway", {max, 0x1p102f}, max},
      {"TheOverflowHalfwayOverflows", {max, 0x1p103f}, std::nullopt},
      {"Subnormal", {0x1p-149f, 0x1p-149f}, 0x1p-148f},
      {"Zero", {0.0f, -0.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    ExactSum sum;
    for (float term : c.terms) sum.Add(term);
    // Both sides are optionals, so an overflow matches only an empty expectation. Zero is compared
    // by value, which leaves its sign unchecked.
    EXPECT_EQ(sum.Rounded(), c.sum) << c.name;
  }
}

TEST(ExactSumTest, QuotientRoundsOnce) {
  struct Case {
    const char* name;
    std::vector<float> dividend;
    float divisor;
    std::optional<float> quotient;
  };
  // Rounding the dividend to float before dividing would lose JustAboveTheTie: 1 + 2^-24 + 2^-70
  // must stay whole until the one rounding at the end. LargeOverSmall gives 2^127, still a float,
  // whereas 2^127 / 0.5 is 2^128 and yields no value.
  const std::vector<Case> cases = {
      {"Third", {1.0f}, 3.0f, 1.0f / 3.0f},
      {"Exact", {49.0f}, 16.0f, 3.0625f},
      {"TieToEven", {1.0f, 0x1p-24f}, 1.0f, 1.0f},
      {"JustAboveTheTie", {1.0f, 0x1p-24f, 0x1p-70f}, 1.0f, 1.0f + 0x1p-23f},
      {"LargeOverSmall", {0x1p100f}, 0x1p-27f, 0x1p127f},
      {"PastTheLargestFloat", {0x1p127f}, 0.5f, std::nullopt},
  };
  for (const Case& c : cases) {
    ExactSum dividend;
    ExactSum divisor;
    for (float term : c.dividend) dividend.Add(term);
    divisor.Add(c.divisor);
    // The divisor is an ExactSum too, as a sum of credits would be, though each case adds just one
    // term to it.
    EXPECT_EQ(dividend.RoundedQuotient(divisor), c.quotient) << c.name;
  }
}

// Words beyond the scale, each kind, and the scale's own words left alone.
struct WordCase {
  const char* name;
  std::vector<std::string> words;
  std::string grade;
  std::string credit;
  RowStatus status;
  // Compared only when the status is Counted; other cases leave it empty.
  std::optional<float> point = std::nullopt;
  std::optional<SheetFault> fault = std::nullopt;
};

void PrintTo(const WordCase& c, std::ostream* os) {
  *os << c.name;
}

class WordTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordTest, ReadsTheRow) {
  const WordCase& c = GetParam();
  ExtraWords words;
  // Add returns nothing on success and a value when it refuses the option. The assertion ends the
  // test there, as a verdict reached without the word would mislead.
  for (const std::string& word : c.words) ASSERT_EQ(words.Add(word, U'.'), std::nullopt) << word;
  const RowVerdict verdict = JudgeRow(c.grade, c.credit, words, U'.');
  EXPECT_EQ(verdict.status, c.status);
  EXPECT_EQ(verdict.fault, c.fault);
  if (c.status == RowStatus::Counted) {
    EXPECT_EQ(verdict.gradePoint, c.point);
  }
}

// A skip word wins over the credit: 缓考 with an empty credit is skipped, not reported as half
// filled. A pass word does not, so the credit x is still a fault. An option adds words but leaves
// the scale alone: with A=4 given, 良 stays 3.0 and 86 stays 3.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordTest,
    testing::Values(WordCase{"PointWord", {"缺考=0"}, "缺考", "3", RowStatus::Counted, 0.0f},
                    WordCase{"FractionalPoint", {"A-=3.7"}, "A-", "3", RowStatus::Counted, 3.7f},
                    WordCase{"PassWord", {"合格=pass"}, "合格", "2", RowStatus::PassFail},
                    WordCase{"PassWordStillReadsItsCredit",
                             {"合格=pass"},
                             "合格",
                             "x",
                             RowStatus::Fault,
                             {},
                             SheetFault::IllegalCredit},
                    WordCase{"SkipWord", {"缓考=skip"}, "缓考", "", RowStatus::SkippedWord},
                    WordCase{"WordWithBlanksAround",
                             {"免修=skip"},
                             "\xE3\x80\x80免修 ",
                             "2",
                             RowStatus::SkippedWord},
                    WordCase{"UnnamedWordIsIllegal",
                             {"合格=pass"},
                             "缓考",
                             "2",
                             RowStatus::Fault,
                             {},
                             SheetFault::IllegalGrade},
                    WordCase{"ScaleWordsComeFirst", {"A=4"}, "良", "2", RowStatus::Counted, 3.0f},
                    WordCase{"NumbersStayNumbers", {"A=4"}, "86", "2", RowStatus::Counted, 3.7f}),
    [](const auto& info) { return Named(info.param.name); });

// A plain test may share the name WordTest with the parameterized one, whose suite is registered
// as Cases/WordTest.
TEST(WordTest, RefusesWhatItCannotRead) {
  // In turn: no equals sign, no word before it, an unknown meaning, a negative point, a word the
  // scale already has, and a point too large for a float.
  for (const char* option : {"缓考", "=skip", "缓考=later", "缓考=-1", "优秀=3", "缓考=1e39"}) {
    ExtraWords words;
    EXPECT_NE(words.Add(option, U'.'), std::nullopt) << option;
  }
}

// --only and --except, exact values and prefixes.
struct FilterCase {
  const char* name;
  std::vector<std::pair<std::string, bool>> options;  // COLUMN=VALUES, keep
  std::vector<std::string> kept;                      // the 课程 of the rows kept
};

void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.name;
}

class FilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, KeepsTheRows) {
  RowFilters filters;
  // The flag is true for --only and false for --except.
  for (const auto& [option, keep] : GetParam().options) {
    ASSERT_EQ(filters.Add(option, keep), std::nullopt);
  }
  // The first row is the header. The blanks around 必修 in the second course must not keep it from
  // matching, and 任意选修（人文） is there to be matched by a prefix but not by the exact 任意选修.
  const std::vector<std::vector<std::string>> table = {
      {"课程", "课程性质"},         {"数学", "必修"},     {"体育", " 必修 "},
      {"电影", "任意选修（人文）"}, {"音乐", "任意选修"}, {"英语", "限定选修"},
  };
  auto record = [](const std::vector<std::string>& cells) {
    Record r;
    for (const std::string& cell : cells) r.cells.push_back(cell);
    return r;
  };
  // Columns are looked up by name in the header, so Bind comes after the options and before the
  // first Keeps.
  ASSERT_EQ(filters.Bind(record(table[0])), std::nullopt);
  std::vector<std::string> kept;
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (filters.Keeps(record(table[i]))) kept.push_back(table[i][0]);
  }
  EXPECT_EQ(kept, GetParam().kept);
}

// Values separated by commas are alternatives, while separate options must all agree to keep a
// row. In BothApply the lone star matches all five rows, then --except takes out 数学 and 音乐, which
// leaves 体育, 电影 and 英语. Kept names are listed in table order.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    testing::Values(
        FilterCase{"Only", {{"课程性质=必修", true}}, {"数学", "体育"}},
        FilterCase{"OnlyOneOfTwo", {{"课程性质=必修,限定选修", true}}, {"数学", "体育", "英语"}},
        FilterCase{"ExceptPrefix", {{"课程性质=任意选修*", false}}, {"数学", "体育", "英语"}},
        FilterCase{"OnlyPrefix", {{"课程性质=任意*", true}}, {"电影", "音乐"}},
        FilterCase{"BothApply",
                   {{"课程性质=*", true}, {"课程=数学,音乐", false}},
                   {"体育", "电影", "英语"}}),
    [](const auto& info) { return Named(info.param.name); });

TEST(FilterTest, AMissingColumnIsNamed) {
  RowFilters filters;
  // Accepted although no such column exists: the header is not known yet, so the mistake can only
  // come to light in Bind.
  ASSERT_EQ(filters.Add("班级=1", true), std::nullopt);
  Record header;
  header.cells = {"成绩", "学分"};
  EXPECT_EQ(filters.Bind(header), "no column \"班级\" for --only");
  // Without an equals sign there are no values to compare with, and Add itself refuses.
  EXPECT_NE(filters.Add("班级", false), std::nullopt);
}

// Attempts of one course: the row's own grade and its make-up cells.
struct AttemptRow {
  std::string course;
  std::string grade;
  std::string credit;
  std::vector<std::string> retakes = {};
};

struct AttemptCase {
  const char* name;
  AttemptRule rule;
  // The highest point a retake can earn; empty for no cap.
  std::optional<float> cap;
  std::vector<AttemptRow> rows;
  // Compared as the formatted text with three decimals, so smaller differences do not show.
  std::string average;
  std::vector<RowStatus> statuses;  // one per attempt, in file order
};

void PrintTo(const AttemptCase& c, std::ostream* os) {
  *os << c.name;
}

class AttemptTest : public testing::TestWithParam<AttemptCase> {};

TEST_P(AttemptTest, CountsTheChosenAttempt) {
  const AttemptCase& c = GetParam();
  CourseRules rules;
  rules.attempts = c.rule;
  rules.retakeCapPoint = c.cap;
  CourseGroup group(rules, true);
  std::int64_t line = 1;
  for (const AttemptRow& row : c.rows) {
    CourseRow course{row.grade, row.credit, row.course, row.course, {}};
    for (const std::string& retake : row.retakes) course.retakes.push_back(retake);
    ASSERT_TRUE(group.Add(course, RowPlace{0, {}, ++line}));
  }
  // Attempts can be settled only once all rows are in: in LastOfTwoRows the third row is what
  // drops the first.
  const GroupFigures figures = group.Finish();
  // The fault is dereferenced only when the assertion fails, and then it holds a value.
  ASSERT_FALSE(figures.outcome.fault) << static_cast<int>(*figures.outcome.fault);
  EXPECT_EQ(FormatAverage(figures.outcome.average, U'.'), c.average);
  std::vector<RowStatus> statuses;
  for (const DetailLine& detail : figures.details) statuses.push_back(detail.status);
  EXPECT_EQ(statuses, c.statuses);
}

constexpr RowStatus kCounted = RowStatus::Counted;
constexpr RowStatus kDropped = RowStatus::DroppedAttempt;

// In FirstOfTwoRows 50 earns 0 and 90 earns 4, so the average is (0 * 4 + 4 * 2) / 6 = 1.333, with
// the dropped 80 in neither sum. Under All the make-up cell 70 is no attempt: three statuses for
// three rows, and (0 * 4 + 3 * 4 + 4 * 2) / 10 = 2.000. An empty make-up cell yields no attempt
// and no status. In CapSparesTheFirstAttempt the second row counts as a retake, so its 95 is held
// to 1.0 and loses to the 3.7 of the uncapped 86.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttemptTest,
    testing::Values(
        AttemptCase{"AllIsTheWindowsRule",
                    AttemptRule::All,
                    {},
                    {{"数学", "50", "4", {"70"}}, {"数学", "80", "4"}, {"英语", "90", "2"}},
                    "2.000",
                    {kCounted, kCounted, kCounted}},
        AttemptCase{"FirstOfTwoRows",
                    AttemptRule::First,
                    {},
                    {{"数学", "50", "4"}, {"英语", "90", "2"}, {"数学", "80", "4"}},
                    "1.333",
                    {kCounted, kCounted, kDropped}},
        AttemptCase{"LastOfTwoRows",
                    AttemptRule::Last,
                    {},
                    {{"数学", "80", "4"}, {"英语", "90", "2"}, {"数学", "50", "4"}},
                    "1.333",
                    {kDropped, kCounted, kCounted}},
        AttemptCase{"BestOfAMakeUpColumn",
                    AttemptRule::Best,
                    {},
                    {{"数学", "50", "4", {"75", ""}}, {"英语", "90", "2"}},
                    "3.133",
                    {kDropped, kCounted, kCounted}},
        AttemptCase{"BestKeepsTheEarlierOnATie",
                    AttemptRule::Best,
                    {},
                    {{"数学", "良", "4", {"", "80"}}},
                    "3.000",
                    {kCounted, kDropped}},
        AttemptCase{"LastSkipsAnEmptyRetakeCell",
                    AttemptRule::Last,
                    {},
                    {{"数学", "50", "4", {"61", ""}}},
                    "1.000",
                    {kDropped, kCounted}},
        AttemptCase{"CapOnAMakeUp",
                    AttemptRule::Best,
                    1.0f,
                    {{"数学", "50", "4", {"95"}}},
                    "1.000",
                    {kDropped, kCounted}},
        AttemptCase{"CapSparesTheFirstAttempt",
                    AttemptRule::Best,
                    1.0f,
                    {{"数学", "86", "4"}, {"数学", "95", "4"}},
                    "3.700",
                    {kCounted, kDropped}},
        AttemptCase{"CoursesMatchWithoutBlanks",
                    AttemptRule::First,
                    {},
                    {{"数学 ", "90", "4"}, {"\xE3\x80\x80数学", "50", "4"}},
                    "4.000",
                    {kCounted, kDropped}}),
    [](const auto& info) { return Named(info.param.name); });

// Ranks within each value of a column; ties share a rank.
TEST(RankTest, RanksWithinEachValueWithTies) {
  auto result = [](const char* key, const char* within, std::optional<SheetFault> fault,
                   float average) {
    GroupResult r;
    r.key = key;
    r.rankWithin = within;
    r.figures.outcome = {fault, average, 0};
    return r;
  };
  // The two classes are interleaved, so ranking must gather each one's groups from separate places
  // in the list.
  const std::vector<GroupResult> results = {
      result("a", "一班", std::nullopt, 3.0f),          result("b", "二班", std::nullopt, 2.0f),
      result("c", "一班", std::nullopt, 3.5f),          result("d", "一班", std::nullopt, 3.0f),
      result("e", "二班", SheetFault::IllegalGrade, 0), result("f", "一班", std::nullopt, 2.5f),
  };
  // Both numbers stay empty for a group whose outcome is a fault.
  struct Expected {
    std::string group;
    std::optional<std::int64_t> rank;
    std::optional<std::int64_t> of;
  };
  // Within 一班 the averages are 3.5, 3.0, 3.0 and 2.5: a and d share rank 2, rank 3 is passed over
  // and f gets 4. The tied pair keeps its input order. In 二班 the faulty e is not counted, so b is
  // 1 of 1, and e comes last.
  const std::vector<Expected> sorted = {{"c", 1, 4}, {"a", 2, 4}, {"d", 2, 4},
                                        {"f", 4, 4}, {"b", 1, 1}, {"e", {}, {}}};
  const std::vector<ReportLine> lines = MakeReport(results, {"f.csv"}, U'.', Ranking{true, true});
  // The loop indexes both lists by the same number, so unequal lengths must end the test here.
  ASSERT_EQ(lines.size(), sorted.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].group, sorted[i].group) << i;
    EXPECT_EQ(lines[i].rank, sorted[i].rank) << i;
    EXPECT_EQ(lines[i].of, sorted[i].of) << i;
  }
  // Without --sort the lines keep their order and still carry their ranks.
  const std::vector<ReportLine> unsorted =
      MakeReport(results, {"f.csv"}, U'.', Ranking{true, false});
  // The first input group is again first, though c has the better average.
  EXPECT_EQ(unsorted[0].group, "a");
  EXPECT_EQ(unsorted[0].rank, 2);
}

// Keys, names and words are compared without the blanks around them, the
// ideographic space among them; a character that only shares a byte with it
// at the edge (秀 ends in 80, あ starts with E3) is no blank.
TEST(BlanksTest, OnlyBlanksAtTheEdgesGo) {
  // Blanks of both kinds may alternate at an edge, so stripping one kind and then the other once
  // would not be enough. The two bytes E3 80 are only the start of an ideographic space and must
  // stay, and a blank between characters is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"2023000001", "2023000001"},
      {" 2023 ", "2023"},
      {"\t\r\n\v\f学生\f\v\n\r\t", "学生"},
      {"\xE3\x80\x80学生\xE3\x80\x80", "学生"},
      {" \xE3\x80\x80 优秀 \xE3\x80\x80", "优秀"},
      {"优秀", "优秀"},
      {"あい", "あい"},
      {"\xE3\x80", "\xE3\x80"},
      {"a b", "a b"},
      {"   ", ""},
      {"\xE3\x80\x80", ""},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(WithoutBlanks(text), trimmed) << text;
}

}  // namespace
}  // namespace gpa::cli
