#pragma once

#include <QtGlobal>
#include <array>
#include <string_view>

#include "ui/flat/tcolor.h"
#include "ui/window/title_strip.h"
#include "ui/window/window_layout.h"

// The main window's design: places, sizes, fonts, colours, captions, hints and
// input limits of its controls, as data. Positions are pixels of the design
// (96 dpi), relative to the control's parent; colours are #RRGGBB. UTF-8 texts.
// Accessible names are what assistive technology reads for a control; its hint
// is its accessible description. Every text the user sees or hears is marked
// for translation in the context kTranslationContext and translated where the
// window shows it.
namespace gpa::mainlayout {

inline constexpr const char* kTranslationContext = "gpa::mainlayout";

// A text of this window, marked where it is written with QT_TRANSLATE_NOOP in this context.
constexpr layout::UiText Ui(const char* source) {
  return {kTranslationContext, source};
}

using layout::FontStyle;
using layout::Rect;

inline constexpr int kClientWidth = 545;
inline constexpr int kClientHeight = 380;

inline constexpr QRgb kWindowColor = flat::colors::kMainWindowFace;
inline constexpr QRgb kButtonHotColor = 0xFF5C0F;
inline constexpr QRgb kHintArrowStrip = flat::colors::kFlatHintArrowFace;

inline constexpr FontStyle kWindowFont{"MS Sans Serif", 11};
inline constexpr FontStyle kTitleFont{"MS Sans Serif", 13};
inline constexpr FontStyle kMailFont{"Arial", 16};
inline constexpr FontStyle kButtonFont{"MS Sans Serif", 12};
inline constexpr FontStyle kHintFont{"MS Sans Serif", 11};

// The title strip and what lies on it; the strip itself is named after the
// window. Its text is the program title.
inline constexpr titlestrip::Layout kTitleStrip{
    .name = "FlatTitlebar1",
    .rect = {0, 0, 545, 25},
    .color = flat::colors::kGreen,
    .inactiveTextColor = titlestrip::kInactiveText,
    .font = kTitleFont,
    .minimizeButton =
        titlestrip::MinimizeButton({496, 0, 25, 25}, flat::colors::kBlack, flat::colors::kSilver),
    .closeButton =
        titlestrip::CloseButton({520, 0, 25, 25}, flat::colors::kBlack, flat::colors::kSilver),
    .icon = titlestrip::Icon{{0, 0, 25, 25}},
};
// Six blanks before the title and 63 behind it: the strip centres the whole.
inline constexpr int kTitleBlanksBefore = 6;
inline constexpr int kTitleBlanksAfter = 63;

// The panel below the strip and its single controls.
inline constexpr Rect kPanel{0, 25, 545, 355};
inline constexpr Rect kMailLabel{232, 12, 189, 21};
inline constexpr Rect kSubjectBox{20, 12, 189, 20};
inline constexpr FontStyle kSubjectBoxFont{"MS Sans Serif", 12};
inline constexpr int kSubjectBoxVisibleRows = 18;
inline constexpr layout::UiText kMailAccessibleName =
    Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "联系邮箱"));  // the address follows
// Not "学科下拉框": the role already says "combo box".
inline constexpr layout::UiText kSubjectBoxAccessibleName =
    Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "选择学科"));
inline constexpr layout::UiText kPanelAccessibleName =
    Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "成绩单"));

inline constexpr layout::UiText kMailHint =
    Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "如果您遇到任何问题或者想要源代码，请写信给我！"));
inline constexpr layout::UiText kSubjectBoxHint = Ui(QT_TRANSLATE_NOOP(
    "gpa::mainlayout",
    "选择学科后，只要点击下面的学科栏中的某一行，就可以自动填入您选择的学科，并且【学分自动检索】"
    "功能开启！"));

// One column of the sheet: a group box holding ten fields, one per row.
struct SheetColumn {
  std::string_view groupName;
  Rect group;
  layout::UiText caption;
  layout::UiText hint;
  FontStyle font;                // the group box's and its fields'
  std::string_view fieldPrefix;  // the row number follows
  int fieldLeft;
  int fieldWidth;
  int firstFieldHeight;
  int fieldHeight;
  int maxGbkBytes;
  layout::UiText accessibleName;       // the column's
  layout::UiText fieldAccessibleName;  // each field's, after its row (kFieldAccessibleName)
};

// A field's accessible name: %1 its row, %2 its column's field name.
inline constexpr layout::UiText kFieldAccessibleName =
    Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "第%1行 %2"));

inline constexpr int kFirstFieldTop = 20;
inline constexpr int kRowPitch = 28;
inline constexpr int kCreditBoxVisibleRows = 7;

inline constexpr int FieldTop(int row) {
  return kFirstFieldTop + kRowPitch * (row - 1);
}

inline constexpr SheetColumn kCourseColumn{
    .groupName = "FlatGBxk",
    .group = {8, 42, 205, 305},
    .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "学科")),
    .hint = Ui(QT_TRANSLATE_NOOP(
        "gpa::mainlayout",
        "学科不是必须填写的项目，但如果您要使用【学分自动检索】功能，则必须从上面的学"
        "科下拉框中选择学科"
        "。『双击清除文字』")),
    .font = {"MS Sans Serif", 12},
    .fieldPrefix = "FEdts",
    .fieldLeft = 8,
    .fieldWidth = 190,
    .firstFieldHeight = 18,
    .fieldHeight = 18,
    .maxGbkBytes = 50,
    .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "学科栏")),
    .fieldAccessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "学科")),
};

inline constexpr SheetColumn kGradeColumn{
    .groupName = "FlatGBcj",
    .group = {220, 42, 93, 305},
    .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "成绩")),
    .hint = Ui(QT_TRANSLATE_NOOP(
        "gpa::mainlayout",
        "成绩栏必须以百分制或者五级制或两级制填写！您可以点击资料了解五级制和两级制的填写情况。")),
    .font = {"MS Sans Serif", 13},
    .fieldPrefix = "Fedtcj",
    .fieldLeft = 8,
    .fieldWidth = 77,
    .firstFieldHeight = 22,
    .fieldHeight = 19,
    .maxGbkBytes = 6,
    .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "成绩栏")),
    .fieldAccessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "成绩")),
};

inline constexpr SheetColumn kCreditColumn{
    .groupName = "FlatGBxf",
    .group = {320, 42, 97, 305},
    .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "学分")),
    .hint = Ui(QT_TRANSLATE_NOOP(
        "gpa::mainlayout",
        "如果您要使用【学分自动检索】功能，必须从学科下拉框中选择学科！您自己填入的学"
        "科是无法检测到相应"
        "学分的！")),
    .font = {"MS Sans Serif", 13},
    .fieldPrefix = "FCBxf",
    .fieldLeft = 8,
    .fieldWidth = 81,
    .firstFieldHeight = 21,
    .fieldHeight = 21,
    .maxGbkBytes = 5,
    .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "学分栏")),
    .fieldAccessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "学分")),
};

// The eight command buttons, in creation order (the order accelerators are
// tried in): Exit is created before About although it stands below it.
enum class Command {
  Lookup,
  Calculate,
  ClearCourses,
  ClearGrades,
  ClearCredits,
  Reference,
  Exit,
  About
};

struct CommandButtonEntry {
  std::string_view name;
  int top;
  layout::UiText caption;
  layout::UiText hint;
  Command command;
  layout::UiText accessibleName;  // the caption without blanks and accelerator
};

inline constexpr int kCommandButtonLeft = 424;
inline constexpr int kCommandButtonWidth = 113;
inline constexpr int kCommandButtonHeight = 37;

inline constexpr std::array<CommandButtonEntry, 8> kCommandButtons{{
    {.name = "FBxfzdjs",
     .top = 52,
     .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "学分自动检索(&A)")),
     .hint = Ui(QT_TRANSLATE_NOOP(
         "gpa::mainlayout", "如果您要使用【学分自动检索】功能，必须从学科下拉框中选择学科！")),
     .command = Command::Lookup,
     .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "学分自动检索"))},
    {.name = "FBjs",
     .top = 88,
     .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "计  算(&C)")),
     .hint = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "开始计算学分！")),
     .command = Command::Calculate,
     .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "计算"))},
    {.name = "FBclearxk",
     .top = 124,
     .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清除学科(&K)")),
     .hint = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清空目前的学科栏目中的文字")),
     .command = Command::ClearCourses,
     .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清除学科"))},
    {.name = "FBclearcj",
     .top = 160,
     .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清除成绩(&J)")),
     .hint = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清空目前的成绩栏目中的文字")),
     .command = Command::ClearGrades,
     .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清除成绩"))},
    {.name = "FBclearxf",
     .top = 196,
     .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清除学分(&F)")),
     .hint = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清空目前的学分栏目中的文字")),
     .command = Command::ClearCredits,
     .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "清除学分"))},
    {.name = "FBzl",
     .top = 232,
     .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "资  料(&Z)")),
     .hint = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "查看资料(考核成绩与绩点的关系)")),
     .command = Command::Reference,
     .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "资料"))},
    {.name = "FBexit",
     .top = 304,
     .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "退  出(&X)")),
     .hint = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "退出绩点计算程序")),
     .command = Command::Exit,
     .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "退出"))},
    {.name = "FBabout",
     .top = 268,
     .caption = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "关  于(&A)")),
     .hint = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "关于本程序和它的作者")),
     .command = Command::About,
     .accessibleName = Ui(QT_TRANSLATE_NOOP("gpa::mainlayout", "关于"))},
}};

}  // namespace gpa::mainlayout
