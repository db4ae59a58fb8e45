/*
 * Drives a SheetController against an in-memory CourseSheet and a RecordingPresenter, then
 * compares the sheet's fields and the recorded messages with expected values. A test plays the
 * user by writing to the sheet's fields and the window by calling the controller's handlers.
 * FormCreate comes before the commands under test, because it decides what the rows hold at the
 * start; SetDecimalSeparator may come on either side of it. A subject travels from the subject box
 * into a row by a click, its code then yields a credit through the lookup, and Calculate turns
 * grades and credits into one presented outcome.
 */
#include "sheet/sheet_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "course_sheet.h"
#include "texts/messages.h"

namespace gpa {

// Found by argument-dependent lookup, so it lives beside CalendarDate. Also the test's name
// (2003_5_31), so only letters, digits and underscores.
void PrintTo(const CalendarDate& d, std::ostream* os) {
  *os << d.year << "_" << d.month << "_" << d.day;
}

namespace {

const std::string kPrompt = "请选择学科";
// The order counts, because whole vectors are compared. The last entry is an empty choice, and the
// fractions are written with a point, so this list holds for the point separator.
const std::vector<std::string> kChoices{"3", "2", "2.5", "1", "1.5", "3.5",
                                        "4", "5", "6",   "7", "8",   ""};

// Default date for Create(). It leaves the rows empty, so a test that needs the seven prefilled
// courses must pass a date inside the preset period instead.
constexpr CalendarDate kOutsidePreset{2024, 3, 15};

// What the controller showed, one entry per presentation call: the result's
// number text, or the text the window shows for the fault.
struct Shown {
  enum class Kind { Result, Fault };
  Kind kind;
  std::string text;

  // Compares kind and text, which lets a whole vector of presentations be checked with one
  // EXPECT_EQ, including their number and order.
  bool operator==(const Shown&) const = default;
  friend void PrintTo(const Shown& shown, std::ostream* os) {
    *os << (shown.kind == Kind::Result ? "ShowResult" : "ShowFault") << "(\"" << shown.text
        << "\")";
  }
};

class RecordingPresenter : public SheetPresenter {
 public:
  std::vector<Shown> shown;

  void ShowFault(SheetFault fault) override {
    // Faults are stored as the translated message, so expected values spell out the wording a user
    // reads, and a changed mapping from fault to message fails the tests too.
    shown.push_back({Shown::Kind::Fault, texts::Tr(texts::SheetFaultMessage(fault)).toStdString()});
  }
  void ShowResult(const std::string& numberText) override {
    shown.push_back({Shown::Kind::Result, numberText});
  }
};

// Uses EXPECT rather than ASSERT throughout, so one run reports all differing fields, with the row
// number in the trace. Credit choices and the subject box are compared as well, which makes this
// the check that a command touched nothing else.
void ExpectSameSheet(const CourseSheet& actual, const CourseSheet& expected) {
  for (int row = 1; row <= kSheetRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const CourseSheet::Row& a = actual.rows[static_cast<std::size_t>(row - 1)];
    const CourseSheet::Row& e = expected.rows[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(a.course, e.course);
    EXPECT_EQ(a.code, e.code);
    EXPECT_EQ(a.grade, e.grade);
    EXPECT_EQ(a.credit, e.credit);
    EXPECT_EQ(a.creditChoices, e.creditChoices);
  }
  EXPECT_EQ(actual.subjectBoxText, expected.subjectBoxText);
  EXPECT_EQ(actual.subjectBoxSelection, expected.subjectBoxSelection);
  EXPECT_EQ(actual.subjectBoxShowsPrompt, expected.subjectBoxShowsPrompt);
  EXPECT_EQ(actual.lookupEnabled, expected.lookupEnabled);
}

class SheetTest : public testing::Test {
 protected:
  // Takes the 1-based row number the controller uses. The array access is unchecked, so the row
  // must lie between 1 and kSheetRows.
  CourseSheet::Row& Row(int row) { return sheet.rows[static_cast<std::size_t>(row - 1)]; }

  // Called by each test rather than from SetUp, so that a test can dirty the sheet or set the
  // decimal separator before creation.
  void Create(CalendarDate today = kOutsidePreset) { controller.FormCreate(today); }

  // The subject box after the user picked the entry at a catalogue position.
  void Pick(int position, const std::string& text) {
    sheet.subjectBoxText = text;
    sheet.subjectBoxSelection = position;
    sheet.subjectBoxShowsPrompt = false;
    // The handler takes no argument, so the box fields above have to be in place before it runs.
    // TypeSubject leaves this call out, which is why typed text does not count as a pick.
    controller.FlatCBsubjectClick();
  }

  // The subject box holding text the user typed, completed to no entry.
  void TypeSubject(const std::string& text) {
    sheet.subjectBoxText = text;
    sheet.subjectBoxSelection.reset();
    sheet.subjectBoxShowsPrompt = false;
  }

  CourseSheet sheet;
  RecordingPresenter presenter;
  // Declared last so that the sheet and presenter it is given are constructed before it and
  // destroyed after it.
  SheetController controller{sheet, presenter};
};

// ---- creation

class CreationOutsidePresetTest : public SheetTest,
                                  public testing::WithParamInterface<CalendarDate> {};

TEST_P(CreationOutsidePresetTest, LeavesAnEmptySheetWithTheLookupDisabled) {
  // Creation must write the zeros itself: if it relied on the fields being fresh, 99 would remain
  // and the code check below would fail.
  for (auto& row : sheet.rows) row.code = 99;  // whatever the controls held before
  Create(GetParam());

  for (int row = 1; row <= kSheetRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(Row(row).course, "");
    EXPECT_EQ(Row(row).code, 0);
    EXPECT_EQ(Row(row).grade, "");
    EXPECT_EQ(Row(row).credit, "");
    EXPECT_EQ(Row(row).creditChoices, kChoices);
  }
  EXPECT_EQ(sheet.subjectBoxText, kPrompt);
  EXPECT_FALSE(sheet.subjectBoxSelection);
  EXPECT_FALSE(sheet.lookupEnabled);
  EXPECT_FALSE(controller.SubjectPicked());
  EXPECT_TRUE(presenter.shown.empty());
}

// 31 December 2002 and 1 June 2003 lie one day outside the preset period on either side. 1 March
// 2004 has a month inside the period but the wrong year, and the October and December dates have
// two-digit months. PrintTo builds the test names, so the dates must differ from one another.
INSTANTIATE_TEST_SUITE_P(Dates, CreationOutsidePresetTest,
                         testing::Values(CalendarDate{2003, 6, 1}, CalendarDate{2002, 12, 31},
                                         CalendarDate{2003, 10, 1}, CalendarDate{2003, 12, 31},
                                         CalendarDate{2004, 3, 1}, CalendarDate{2024, 3, 15}),
                         testing::PrintToStringParamName());

class CreationInPresetTest : public SheetTest, public testing::WithParamInterface<CalendarDate> {};

TEST_P(CreationInPresetTest, FillsSevenRowsAndEnablesTheLookup) {
  Create(GetParam());

  const std::vector<std::string> courses{
      "大学英语",       "机械制图",      "计算机技能", "线性代数", "马克思主义政治经济学原理",
      "电路与电子技术", "概率与数理统计"};
  // Runs parallel to courses. Both vectors have seven entries, so the row <= 7 test in the loop
  // also keeps the index in range. Codes are not catalogue positions: 线性代数 sits at position 12 but
  // carries code 13.
  const std::vector<std::int32_t> codes{7, 17, 3, 13, 2, 20, 18};
  for (int row = 1; row <= kSheetRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const auto i = static_cast<std::size_t>(row - 1);
    EXPECT_EQ(Row(row).course, row <= 7 ? courses[i] : "");
    EXPECT_EQ(Row(row).code, row <= 7 ? codes[i] : 0);
    EXPECT_EQ(Row(row).grade, "");
    EXPECT_EQ(Row(row).credit, "");
    EXPECT_EQ(Row(row).creditChoices, kChoices);
  }
  EXPECT_TRUE(sheet.lookupEnabled);
  EXPECT_FALSE(controller.SubjectPicked());
  EXPECT_EQ(sheet.subjectBoxText, kPrompt);

  // The codes set at creation are enough for the lookup, without a pick. Row 1 with code 7 gets
  // "4" and row 6 with code 20 gets "5", while the rows without a code stay empty.
  controller.FBxfzdjsClick();
  const std::vector<std::string> credits{"4", "4", "2", "2", "2", "5", "3", "", "", ""};
  for (int row = 1; row <= kSheetRows; ++row) {
    EXPECT_EQ(Row(row).credit, credits[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, CreationInPresetTest,
                         testing::Values(CalendarDate{2003, 1, 1}, CalendarDate{2003, 3, 15},
                                         CalendarDate{2003, 5, 31}),
                         testing::PrintToStringParamName());

// ---- enabling the credit lookup

TEST_F(SheetTest, PickingAloneDoesNotEnableTheLookup) {
  Create();
  Pick(11, "高等数学");
  EXPECT_TRUE(controller.SubjectPicked());
  EXPECT_FALSE(sheet.lookupEnabled);
  // The expected sheet comes from a second controller that only went through creation, with the
  // box fields then set by hand. Equality therefore shows that the pick itself wrote nothing to
  // the sheet; its effect is confined to SubjectPicked until a course field is clicked.
  ExpectSameSheet(sheet, [&] {
    CourseSheet created;
    SheetController(created, presenter).FormCreate(kOutsidePreset);
    created.subjectBoxText = "高等数学";
    created.subjectBoxSelection = 11;
    created.subjectBoxShowsPrompt = false;
    return created;
  }());
}

TEST_F(SheetTest, ClickAfterAPickEnablesTheLookupEvenWhenNothingIsCopied) {
  // Both texts make the click copy nothing, so the enabled lookup can come only from the earlier
  // pick. The controller remembers that pick even after the box has lost its selection.
  for (const std::string& subjectText : {kPrompt, std::string()}) {
    SCOPED_TRACE("subject box \"" + subjectText + "\"");
    CourseSheet fresh;
    SheetController freshController(fresh, presenter);
    freshController.FormCreate(kOutsidePreset);
    fresh.subjectBoxText = "高等数学";
    fresh.subjectBoxSelection = 11;
    freshController.FlatCBsubjectClick();
    // The user then sets the box back to the prompt, or empties it.
    fresh.subjectBoxText = subjectText;
    fresh.subjectBoxSelection.reset();
    fresh.subjectBoxShowsPrompt = subjectText == kPrompt;

    freshController.FEdts1Click(4);
    EXPECT_TRUE(fresh.lookupEnabled);
    EXPECT_EQ(fresh.rows[3].course, "");
    EXPECT_EQ(fresh.rows[3].code, 0);
  }
}

TEST_F(SheetTest, ClickOnAnyRowAfterAPickEnablesTheLookup) {
  for (int row = 1; row <= kSheetRows; ++row) {
    // Each row gets its own sheet and controller. With a shared pair, the click on row 1 would
    // enable the lookup and hide a failure on any later row.
    CourseSheet fresh;
    SheetController freshController(fresh, presenter);
    freshController.FormCreate(kOutsidePreset);
    fresh.subjectBoxText = "数据结构";
    fresh.subjectBoxSelection = 24;
    freshController.FlatCBsubjectClick();
    freshController.FEdts1Click(row);
    EXPECT_TRUE(fresh.lookupEnabled) << "row " << row;
  }
}

TEST_F(SheetTest, TypedSubjectTextNeverEnablesTheLookup) {
  Create();
  TypeSubject("abc");
  // These clicks do copy "abc" into the rows, but no pick has been reported, so a filled course
  // field is not what enables the lookup.
  for (int row = 1; row <= kSheetRows; ++row) controller.FEdts1Click(row);
  controller.FEdts1DblClick(3);
  controller.FBclearxkClick();
  EXPECT_FALSE(sheet.lookupEnabled);
  EXPECT_FALSE(controller.SubjectPicked());
}

TEST_F(SheetTest, NoCommandDisablesTheLookupAgain) {
  // A date inside the preset period enables the lookup at creation, so the commands below start
  // from the enabled state without a pick.
  Create({2003, 4, 1});
  ASSERT_TRUE(sheet.lookupEnabled);
  Row(1).grade = "90";
  Row(1).credit = "3";
  controller.FEdts1Click(1);
  controller.FEdts1DblClick(1);
  controller.FBxfzdjsClick();
  controller.FBjsClick();
  controller.FBclearxkClick();
  controller.FBclearcjClick();
  controller.FBclearxfClick();
  EXPECT_TRUE(sheet.lookupEnabled);
}

// ---- click and double-click on a course field

struct ClickCase {
  // Also becomes the test name through the lambda in the instantiation, so it must be unique and
  // use only letters, digits and underscores.
  const char* name;
  std::string subjectText;
  std::optional<int> selection;
  // Kept apart from the text because the window, not the controller, decides whether its prompt is
  // showing. The prompt followed by a blank has false here and is copied like other typed text.
  bool prompt;  // the window finds its prompt in the box
  bool copies;
  // In these cases the code equals the position up to 11 and is one higher from 12 on: position 11
  // gives 11, position 12 gives 13 and position 65 gives 66. Text without a selection gives 0.
  std::int32_t code;  // when copied
};

void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

class CourseClickTest : public SheetTest, public testing::WithParamInterface<ClickCase> {};

// Row 5 starts with an old course and code 5, so a copy and a refusal to copy are both visible.
// The box fields are set without calling FlatCBsubjectClick, which shows that text and code are
// read from the box at the moment of the click and need no earlier pick. Grade and credit must
// survive in both outcomes.
TEST_P(CourseClickTest, CopiesTheSubjectBoxTextUnchanged) {
  const ClickCase& c = GetParam();
  Create();
  Row(5).course = "旧课程";
  Row(5).code = 5;
  Row(5).grade = "80";
  Row(5).credit = "2";
  sheet.subjectBoxText = c.subjectText;
  sheet.subjectBoxSelection = c.selection;
  sheet.subjectBoxShowsPrompt = c.prompt;

  controller.FEdts1Click(5);

  EXPECT_EQ(Row(5).course, c.copies ? c.subjectText : "旧课程");
  EXPECT_EQ(Row(5).code, c.copies ? c.code : 5);
  EXPECT_EQ(Row(5).grade, "80");
  EXPECT_EQ(Row(5).credit, "2");
  EXPECT_EQ(sheet.subjectBoxText, c.subjectText);
  EXPECT_EQ(sheet.subjectBoxSelection, c.selection);
  for (int row = 1; row <= kSheetRows; ++row) {
    if (row == 5) continue;
    EXPECT_EQ(Row(row).course, "") << "row " << row;
    EXPECT_EQ(Row(row).code, 0) << "row " << row;
  }
}

// The code follows the selection, not the text: 高等数学 gets code 11 when picked and 0 when merely
// typed. Text is not trimmed either, so blanks alone count as a subject and trailing blanks reach
// the row.
INSTANTIATE_TEST_SUITE_P(
    SubjectBox, CourseClickTest,
    testing::Values(
        ClickCase{"prompt_copies_nothing", "请选择学科", std::nullopt, true, false, 0},
        ClickCase{"empty_text_copies_nothing", "", std::nullopt, false, false, 0},
        ClickCase{"prompt_with_a_blank_is_typed_text", "请选择学科 ", std::nullopt, false, true, 0},
        ClickCase{"blank_before_prompt_is_typed_text", " 请选择学科", std::nullopt, false, true, 0},
        ClickCase{"blanks_only_are_typed_text", "   ", std::nullopt, false, true, 0},
        ClickCase{"latin_letters_with_no_selection", "abc", std::nullopt, false, true, 0},
        ClickCase{"entry_text_typed_gets_no_code", "高等数学", std::nullopt, false, true, 0},
        ClickCase{"picked_first_entry", "马克思主义哲学原理", 1, false, true, 1},
        ClickCase{"picked_position_11", "高等数学", 11, false, true, 11},
        ClickCase{"picked_position_12_code_13", "线性代数", 12, false, true, 13},
        ClickCase{"picked_blank_entry_18", "  ", 18, false, true, 19},
        ClickCase{"picked_blank_entry_28", "    ", 28, false, true, 29},
        ClickCase{"picked_entry_40_with_quotation_mark", "可编程控制器与应用\u201d", 40, false,
                  true, 41},
        ClickCase{"picked_entry_65_keeps_trailing_blanks", "毕业设计或论文   ", 65, false, true,
                  66}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(SheetTest, ClickingSeveralRowsCopiesTheSameSubjectIntoEach) {
  Create();
  Pick(24, "数据结构");
  controller.FEdts1Click(2);
  controller.FEdts1Click(9);
  // Row 2 is clicked a second time to show that repeating the copy changes nothing and that a
  // click does not use up the subject in the box.
  controller.FEdts1Click(2);
  for (int row : {2, 9}) {
    EXPECT_EQ(Row(row).course, "数据结构") << "row " << row;
    EXPECT_EQ(Row(row).code, 25) << "row " << row;
  }
  EXPECT_EQ(Row(1).course, "");
  EXPECT_EQ(sheet.subjectBoxText, "数据结构");
  EXPECT_EQ(sheet.subjectBoxSelection, 24);
}

TEST_F(SheetTest, ClickReplacesWhatTheUserTypedInTheRow) {
  Create();
  Pick(7, "大学英语");
  Row(3).course = "我自己的课";
  // Code 0 is what a self-typed course has, so the click must replace the code along with the
  // text; otherwise the lookup would find no credit for 大学英语.
  Row(3).code = 0;
  controller.FEdts1Click(3);
  EXPECT_EQ(Row(3).course, "大学英语");
  EXPECT_EQ(Row(3).code, 7);
}

TEST_F(SheetTest, DoubleClickAfterThePickedClickEmptiesTheRow) {
  Create();
  Pick(11, "高等数学");
  Row(6).grade = "90";
  Row(6).credit = "5";
  // A double-click delivers the click first, then the double-click.
  controller.FEdts1Click(6);
  EXPECT_EQ(Row(6).course, "高等数学");
  // The order matters: the click fills the row and the double-click must empty it afterwards. Only
  // course and code go, so a grade and credit already entered are kept.
  controller.FEdts1DblClick(6);

  EXPECT_EQ(Row(6).course, "");
  EXPECT_EQ(Row(6).code, 0);
  EXPECT_EQ(Row(6).grade, "90");
  EXPECT_EQ(Row(6).credit, "5");
  EXPECT_TRUE(sheet.lookupEnabled);
  EXPECT_EQ(sheet.subjectBoxText, "高等数学");
}

TEST_F(SheetTest, DoubleClickEmptiesOnlyItsRow) {
  // The preset fills rows 1 to 3, so the neighbours on both sides of row 2 would reveal a row
  // number that is off by one.
  Create({2003, 5, 31});
  controller.FEdts1DblClick(2);
  EXPECT_EQ(Row(2).course, "");
  EXPECT_EQ(Row(2).code, 0);
  EXPECT_EQ(Row(1).course, "大学英语");
  EXPECT_EQ(Row(1).code, 7);
  EXPECT_EQ(Row(3).code, 3);
}

// ---- the three clears

struct ClearCase {
  const char* name;
  // A pointer to member, so one test body can run each clear through (controller.*c.command)().
  // The three flags tell which columns that command is expected to empty.
  void (SheetController::*command)();
  bool courses;
  bool grades;
  bool credits;
};

void PrintTo(const ClearCase& c, std::ostream* os) {
  *os << c.name;
}

class ClearTest : public SheetTest, public testing::WithParamInterface<ClearCase> {};

// The sheet is filled with different kinds of rows first: preset courses with codes, a blank
// catalogue entry with code 29 in row 8, and typed text without a code in row 9. Credits
// alternate, so row 1 holds "2.5" and row 2 nothing.
TEST_P(ClearTest, EmptiesOnlyItsOwnColumn) {
  const ClearCase& c = GetParam();
  Create({2003, 2, 10});
  Pick(28, "    ");
  controller.FEdts1Click(8);
  for (int row = 1; row <= kSheetRows; ++row) {
    Row(row).grade = std::to_string(50 + row);
    Row(row).credit = row % 2 ? "2.5" : "";
  }
  Row(9).course = "typed";
  Row(9).credit = "3";

  // The expectation is a copy of the filled sheet with the flagged columns emptied, so anything
  // else the command changes shows up as a difference. Course text and code are cleared as a pair,
  // since a code left behind an empty course would be stale.
  CourseSheet expected = sheet;
  for (auto& row : expected.rows) {
    if (c.courses) {
      row.course.clear();
      row.code = 0;
    }
    if (c.grades) row.grade.clear();
    if (c.credits) row.credit.clear();
  }

  (controller.*c.command)();

  ExpectSameSheet(sheet, expected);
  EXPECT_TRUE(controller.SubjectPicked());
  EXPECT_TRUE(presenter.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ClearTest,
    testing::Values(
        ClearCase{"clear_courses", &SheetController::FBclearxkClick, true, false, false},
        ClearCase{"clear_grades", &SheetController::FBclearcjClick, false, true, false},
        ClearCase{"clear_credits", &SheetController::FBclearxfClick, false, false, true}),
    [](const testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST_F(SheetTest, ClearCoursesAfterThePresetKeepsTheLookupEnabled) {
  Create({2003, 5, 31});
  controller.FBclearxkClick();
  for (int row = 1; row <= kSheetRows; ++row) {
    EXPECT_EQ(Row(row).course, "") << "row " << row;
    EXPECT_EQ(Row(row).code, 0) << "row " << row;
  }
  // The enabled state does not depend on any code being present; the lookup may run on an empty
  // sheet and then simply fills in nothing.
  EXPECT_TRUE(sheet.lookupEnabled);
  // With every code gone the lookup has no credit to give.
  controller.FBxfzdjsClick();
  for (const auto& row : sheet.rows) EXPECT_EQ(row.credit, "");
}

// ---- the credit lookup

TEST_F(SheetTest, LookupGivesEveryPickedEntryItsCredit) {
  Create();
  // Each pick goes through the full chain of position, code and credit. Position 12 becomes code
  // 13 and gives "2"; looking up 12 directly would use the wrong entry.
  const struct {
    int position;
    const char* text;
    const char* credit;
  } picks[] = {{1, "马克思主义哲学原理", "3"}, {11, "高等数学", "5"},   {12, "线性代数", "2"},
               {23, "离散数学", "4"},          {51, "人文素质类", "1"}, {47, "线性代数2", "2"}};
  int row = 1;
  for (const auto& pick : picks) {
    Pick(pick.position, pick.text);
    controller.FEdts1Click(row++);
  }
  controller.FBxfzdjsClick();
  // Restarted at 1 so that the second loop pairs each pick with the row it was clicked into.
  row = 1;
  for (const auto& pick : picks) {
    EXPECT_EQ(Row(row).credit, pick.credit) << pick.text;
    EXPECT_EQ(Row(row).course, pick.text);
    ++row;
  }
}

TEST_F(SheetTest, LookupOverwritesATypedCreditWhenTheCodeGivesOne) {
  Create({2003, 1, 1});
  // A credit typed by the user is no protection: where the row's code has a credit, the lookup
  // replaces it.
  Row(1).credit = "1";    // code 7 gives "4"
  Row(6).credit = "2.5";  // code 20 gives "5"
  controller.FBxfzdjsClick();
  EXPECT_EQ(Row(1).credit, "4");
  EXPECT_EQ(Row(6).credit, "5");
}

TEST_F(SheetTest, LookupLeavesCreditsOfRowsWithoutACreditAsTheyAre) {
  Create();
  // Codes beyond the credit table (positions 60 to 65 carry 61 to 66).
  for (int position = 60; position <= 65; ++position) {
    // The text is arbitrary because the credit depends on the code alone. Positions 60 to 65 land
    // in rows 1 to 6, so position 65 fills row 6 with code 66.
    Pick(position, "entry");
    controller.FEdts1Click(position - 59);
  }
  Row(1).credit = "3";
  Pick(52, "社会科学类");  // code 53, no credit
  controller.FEdts1Click(7);
  Row(7).credit = "1.5";
  TypeSubject("abc");  // code 0
  controller.FEdts1Click(8);
  Row(8).credit = "3";
  Pick(18, "  ");  // blank entry, code 19
  controller.FEdts1Click(9);
  Row(9).credit = "2";
  Row(10).credit = "7";  // no course at all

  // Taken after the credits are typed and before the lookup, so the comparison proves that a code
  // without a credit leaves the field alone instead of emptying it.
  const CourseSheet before = sheet;
  controller.FBxfzdjsClick();

  ExpectSameSheet(sheet, before);
  EXPECT_EQ(Row(6).code, 66);
  EXPECT_EQ(Row(9).code, 19);
}

TEST_F(SheetTest, LookupOfBlankEntryKeepsItsCode) {
  Create();
  Pick(28, "    ");
  controller.FEdts1Click(2);
  controller.FBxfzdjsClick();
  // Four blanks are not an empty text, so the row keeps code 29. Only a truly empty course field
  // loses its code in the lookup.
  EXPECT_EQ(Row(2).course, "    ");
  EXPECT_EQ(Row(2).code, 29);
  EXPECT_EQ(Row(2).credit, "");
}

TEST_F(SheetTest, EditedCourseTextKeepsItsCode) {
  Create();
  Pick(11, "高等数学");
  controller.FEdts1Click(1);
  // The code belongs to the row and not to the wording. Code 11 still gives "5", although the new
  // text matches no entry.
  Row(1).course = "我改过的课名";  // typing over the text
  controller.FBxfzdjsClick();
  EXPECT_EQ(Row(1).code, 11);
  EXPECT_EQ(Row(1).credit, "5");
  EXPECT_EQ(Row(1).course, "我改过的课名");
}

TEST_F(SheetTest, DeletedCourseTextLosesItsCode) {
  Create();
  Pick(12, "线性代数");
  controller.FEdts1Click(4);
  controller.FBxfzdjsClick();
  ASSERT_EQ(Row(4).credit, "2");

  // Emptying the field calls no handler here, so the lookup itself has to notice the empty text
  // and set the code to 0 before it looks for a credit.
  Row(4).course.clear();  // the user deletes the text
  controller.FBxfzdjsClick();
  EXPECT_EQ(Row(4).code, 0);
  // Code 0 gives no credit, so what the row held stays.
  EXPECT_EQ(Row(4).credit, "2");

  // The code is gone for good: a text typed afterwards gets no credit.
  Row(4).course = "线性代数";
  // Emptied so that a credit written by the next lookup would show; the old "2" would look the
  // same as a fresh one.
  Row(4).credit = "";
  controller.FBxfzdjsClick();
  EXPECT_EQ(Row(4).code, 0);
  EXPECT_EQ(Row(4).credit, "");
}

TEST_F(SheetTest, LookupTouchesNeitherCoursesNorGrades) {
  Create({2003, 3, 3});
  // A grade that is a word, not a number, passes through untouched and without a message, since
  // the lookup does not judge grades.
  Row(2).grade = "优秀";
  Row(9).grade = "75";
  controller.FBxfzdjsClick();
  EXPECT_EQ(Row(2).course, "机械制图");
  EXPECT_EQ(Row(2).grade, "优秀");
  EXPECT_EQ(Row(9).grade, "75");
  EXPECT_EQ(sheet.subjectBoxText, kPrompt);
  EXPECT_TRUE(presenter.shown.empty());
}

// ---- Calculate

struct CalculateCase {
  const char* name;
  // Both parts are raw field texts, so a case can hold illegal input. Rows beyond the list keep
  // their empty grade and credit.
  std::vector<std::pair<std::string, std::string>> rows;  // (grade, credit) from row 1
  char32_t separator;
  Shown expected;
};

void PrintTo(const CalculateCase& c, std::ostream* os) {
  *os << c.name;
}

class CalculateTest : public SheetTest, public testing::WithParamInterface<CalculateCase> {};

// Preset courses and a picked subject in row 8 are present in each case, although most of those
// rows have no grade or credit. They must not affect the outcome, which rests on the grade and
// credit fields.
TEST_P(CalculateTest, PresentsTheOutcomeAndLeavesTheSheetUnchanged) {
  const CalculateCase& c = GetParam();
  Create({2003, 5, 31});
  Pick(40, "可编程控制器与应用\u201d");
  controller.FEdts1Click(8);
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    sheet.rows[i].grade = c.rows[i].first;
    sheet.rows[i].credit = c.rows[i].second;
  }
  controller.SetDecimalSeparator(c.separator);
  // Taken after the separator is set, because a new separator rewrites the credit choices of a
  // created sheet and that change is not Calculate's doing.
  const CourseSheet before = sheet;

  controller.FBjsClick();

  EXPECT_EQ(presenter.shown, std::vector<Shown>{c.expected});
  ExpectSameSheet(sheet, before);

  // Nothing carries over: a second run shows the same again.
  controller.FBjsClick();
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(presenter.shown, (std::vector<Shown>{c.expected, c.expected}));
}

using Kind = Shown::Kind;

// A grade of 80 counts 3 points, and 90 or 95 count 4. So 80 with credit 15 and 95 with credit 1
// give (45 + 4) / 16 = 3.0625, shown rounded up as "3.063". In the overflow cases 1e39 is itself
// beyond the float limit of about 3.4e38, whereas 3e38 still fits and only its product with 4
// points, 1.2e39, does not.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CalculateTest,
    testing::Values(
        CalculateCase{"average_shown_as_result", {{"90", "3"}}, U'.', {Kind::Result, "4.000"}},
        CalculateCase{
            "average_of_several_rows", {{"80", "15"}, {"95", "1"}}, U'.', {Kind::Result, "3.063"}},
        CalculateCase{"comma_separator_reads_credit_and_writes_average",
                      {{"90", "2,5"}, {"80,0", "2,5"}},
                      U',',
                      {Kind::Result, "3,500"}},
        CalculateCase{"comma_credit_illegal_under_point_separator",
                      {{"86", "2,5"}},
                      U'.',
                      {Kind::Fault, "很抱歉，但是您填写的学分中有非法字符！"}},
        CalculateCase{
            "empty_sheet_is_a_notice", {}, U'.', {Kind::Fault, "您没有填入任何数据，请先填写！"}},
        CalculateCase{"illegal_grade_is_a_notice",
                      {{"abc", "3"}},
                      U'.',
                      {Kind::Fault, "您填写的成绩中有非法数据，请点击资料查看！"}},
        CalculateCase{"zero_credit_sum_is_a_plain_message",
                      {{"90", "0"}},
                      U'.',
                      {Kind::Fault, "  平均学分绩点的分母为零，请正确填写！ "}},
        CalculateCase{"grade_beyond_float_range_is_an_overflow",
                      {{"1e39", "3"}},
                      U'.',
                      {Kind::Fault, "Floating point overflow."}},
        CalculateCase{"weighted_sum_beyond_float_range_is_an_overflow",
                      {{"90", "3e38"}},
                      U'.',
                      {Kind::Fault, "Floating point overflow."}}),
    [](const testing::TestParamInfo<CalculateCase>& info) { return std::string(info.param.name); });

// ---- the regional decimal separator in what the program writes

struct SeparatorCase {
  const char* name;
  // A char32_t holds any single code point, which the Arabic separator U+066B needs because it
  // takes two bytes in UTF-8.
  char32_t separator;
  std::vector<std::string> choices;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
  *os << c.name;
}

class RegionalCreditsTest : public SheetTest, public testing::WithParamInterface<SeparatorCase> {
 protected:
  // Calculate on one row of a grade of 90 and `credit`.
  Shown CalculateWithCredit(const std::string& credit) {
    // Emptied first so that entry 0 belongs to this calculation. Row 1 keeps its grade and credit
    // afterwards, which the later steps of the test build on.
    presenter.shown.clear();
    Row(1).grade = "90";
    Row(1).credit = credit;
    controller.FBjsClick();
    return presenter.shown.at(0);
  }
};

TEST_P(RegionalCreditsTest, ChoicesAndLookupUseTheSeparatorThatCalculateReads) {
  const SeparatorCase& c = GetParam();
  // Set before creation, so FormCreate already has to write the choices with this separator; the
  // calculations below then check that reading accepts what was written.
  controller.SetDecimalSeparator(c.separator);
  Create({2003, 5, 31});
  for (int row = 1; row <= kSheetRows; ++row) {
    EXPECT_EQ(Row(row).creditChoices, c.choices) << "row " << row;
  }

  for (const std::string& choice : c.choices) {
    // The empty choice stands for no credit, so there is no number for Calculate to read.
    if (choice.empty()) continue;
    EXPECT_EQ(CalculateWithCredit(choice).kind, Shown::Kind::Result) << "choice " << choice;
  }

  // The table's credits are whole numbers: the same in every region.
  controller.FBxfzdjsClick();
  // Row 1 still holds "8" from the last choice tried, so its "4" also shows the lookup overwriting
  // that credit.
  const std::vector<std::string> credits{"4", "4", "2", "2", "2", "5", "3", "", "", ""};
  for (int row = 1; row <= kSheetRows; ++row) {
    EXPECT_EQ(Row(row).credit, credits[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  // The lookup gave rows 2 to 7 a credit, and a credit without a grade is a fault. Row 1 still has
  // its 90, so with these grades all seven rows are complete.
  for (int row = 2; row <= 7; ++row) Row(row).grade = "80";
  presenter.shown.clear();
  controller.FBjsClick();
  // An ASSERT, because the next check reads element 0 and must not run on an empty vector.
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].kind, Shown::Kind::Result);
}

INSTANTIATE_TEST_SUITE_P(Separators, RegionalCreditsTest,
                         testing::Values(SeparatorCase{"point", U'.', kChoices},
                                         SeparatorCase{"comma",
                                                       U',',
                                                       {"3", "2", "2,5", "1", "1,5", "3,5", "4",
                                                        "5", "6", "7", "8", ""}},
                                         SeparatorCase{"arabic_decimal_separator",
                                                       U'\u066B',
                                                       {"3", "2", "2\u066B5", "1", "1\u066B5",
                                                        "3\u066B5", "4", "5", "6", "7", "8", ""}}),
                         [](const testing::TestParamInfo<SeparatorCase>& info) {
                           return std::string(info.param.name);
                         });

// The twelve choices must be replaced in place; appending would leave twenty-four. Credits already
// in the rows stay as they are, whether or not they fit the new separator, so "2,5" survives a
// change to the point. Switching back must restore exactly the earlier sheet.
TEST_F(SheetTest, RegionChangeRewritesTheChoicesButNoCreditInTheSheet) {
  controller.SetDecimalSeparator(U',');
  Create();
  Row(1).credit = "2,5";  // picked
  Row(2).credit = "1.5";  // typed
  const CourseSheet before = sheet;

  controller.SetDecimalSeparator(U'.');
  for (int row = 1; row <= kSheetRows; ++row) {
    EXPECT_EQ(Row(row).creditChoices, kChoices) << "row " << row;
  }
  EXPECT_EQ(Row(1).credit, "2,5");
  EXPECT_EQ(Row(2).credit, "1.5");

  controller.SetDecimalSeparator(U',');
  ExpectSameSheet(sheet, before);
}

TEST_F(SheetTest, SeparatorBeforeCreationOnlyDecidesTheChoicesToCome) {
  controller.SetDecimalSeparator(U',');
  controller.SetDecimalSeparator(U'.');
  // Before creation the rows have no choices to replace. Rewriting one anyway would make
  // CourseSheet throw, because its SetCreditChoice checks the index against the empty list.
  for (const auto& row : sheet.rows) EXPECT_TRUE(row.creditChoices.empty());
  Create();
  EXPECT_EQ(Row(1).creditChoices, kChoices);
}

TEST_F(SheetTest, CalculateReadsTheRowsTopDown) {
  Create();
  // The first faulty row decides the message.
  Row(3).grade = "abc";
  Row(3).credit = "3";
  Row(7).grade = "150";
  Row(7).credit = "3";
  controller.FBjsClick();
  // Swapping the two faulty grades swaps which message appears, so the position of the row
  // decides, not a ranking of the faults. Each run presents one fault, although both rows are
  // wrong.
  Row(3).grade = "150";
  Row(7).grade = "abc";
  controller.FBjsClick();
  EXPECT_EQ(
      presenter.shown,
      (std::vector<Shown>{{Kind::Fault, "您填写的成绩中有非法数据，请点击资料查看！"},
                          {Kind::Fault, "很抱歉，您输入的成绩超出范围（0～100），请正确填写！"}}));
}

TEST_F(SheetTest, CalculateReadsTheLastRow) {
  Create();
  // Row 10 is the sole filled row, so a loop that stopped one row early would report an empty
  // sheet instead of the 3.700 that a grade of 86 is worth.
  Row(10).grade = "86";
  Row(10).credit = "1";
  controller.FBjsClick();
  EXPECT_EQ(presenter.shown, (std::vector<Shown>{{Kind::Result, "3.700"}}));
}

TEST_F(SheetTest, CalculateIgnoresCoursesAndCodes) {
  Create({2003, 5, 31});
  // The credits written here are what make the sheet incomplete: Calculate finds a filled credit
  // column with no grade at all and reports that, instead of treating the sheet as empty.
  controller.FBxfzdjsClick();  // credits for rows 1 to 7, no grades
  controller.FBjsClick();
  EXPECT_EQ(presenter.shown,
            (std::vector<Shown>{
                {Kind::Fault, "成绩和学分栏是必须的，某一栏您一个数据都没有填写，请填写完整！"}}));
}

}  // namespace
}  // namespace gpa
