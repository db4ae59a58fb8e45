#pragma once

#include <QtGlobal>
#include <array>
#include <string_view>

#include "flat/tcolor.h"
#include "title_strip.h"
#include "window_layout.h"

// The main window's design: places, sizes, fonts, colours, captions, hints and
// input limits of its controls, as data. Positions are pixels of the design
// (96 dpi), relative to the control's parent; colours are #RRGGBB. UTF-8 texts.
// Accessible names are what assistive technology reads for a control; its hint
// is its accessible description. Every text the user sees or hears is marked
// for translation in the context kTranslationContext and translated where the
// window shows it.
namespace gpa::mainlayout {

inline constexpr const char* kTranslationContext = "gpa::mainlayout";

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
inline constexpr std::string_view kMailAccessibleName =
    QT_TRANSLATE_NOOP("gpa::mainlayout", "联系邮箱");  // the address follows
// Not "学科下拉框": the role already says "combo box".
inline constexpr std::string_view kSubjectBoxAccessibleName =
    QT_TRANSLATE_NOOP("gpa::mainlayout", "选择学科");
inline constexpr std::string_view kPanelAccessibleName =
    QT_TRANSLATE_NOOP("gpa::mainlayout", "成绩单");

inline constexpr std::string_view kMailHint =
    QT_TRANSLATE_NOOP("gpa::mainlayout", "如果您遇到任何问题或者想要源代码，请写信给我！");
inline constexpr std::string_view kSubjectBoxHint = QT_TRANSLATE_NOOP(
    "gpa::mainlayout",
    "选择学科后，只要点击下面的学科栏中的某一行，就可以自动填入您选择的学科，并且【学分自动检索】"
    "功能开启！");

// One column of the sheet: a group box holding ten fields, one per row.
struct SheetColumn {
  std::string_view groupName;
  Rect group;
  std::string_view caption;
  std::string_view hint;
  FontStyle font;                // the group box's and its fields'
  std::string_view fieldPrefix;  // the row number follows
  int fieldLeft;
  int fieldWidth;
  int firstFieldHeight;
  int fieldHeight;
  int maxGbkBytes;
  std::string_view accessibleName;       // the column's
  std::string_view fieldAccessibleName;  // each field's, after its row (kFieldAccessibleName)
};

// A field's accessible name: %1 its row, %2 its column's field name.
inline constexpr std::string_view kFieldAccessibleName =
    QT_TRANSLATE_NOOP("gpa::mainlayout", "第%1行 %2");

inline constexpr int kFirstFieldTop = 20;
inline constexpr int kRowPitch = 28;
inline constexpr int kCreditBoxVisibleRows = 7;

inline constexpr int FieldTop(int row) {
  return kFirstFieldTop + kRowPitch * (row - 1);
}

inline constexpr SheetColumn kCourseColumn{
    "FlatGBxk",
    {8, 42, 205, 305},
    QT_TRANSLATE_NOOP("gpa::mainlayout", "学科"),
    QT_TRANSLATE_NOOP("gpa::mainlayout",
                      "学科不是必须填写的项目，但如果您要使用【学分自动检索】功能，则必须从上面的学"
                      "科下拉框中选择学科"
                      "。『双击清除文字』"),
    {"MS Sans Serif", 12},
    "FEdts",
    8,
    190,
    18,
    18,
    50,
    QT_TRANSLATE_NOOP("gpa::mainlayout", "学科栏"),
    QT_TRANSLATE_NOOP("gpa::mainlayout", "学科")};

inline constexpr SheetColumn kGradeColumn{
    "FlatGBcj",
    {220, 42, 93, 305},
    QT_TRANSLATE_NOOP("gpa::mainlayout", "成绩"),
    QT_TRANSLATE_NOOP(
        "gpa::mainlayout",
        "成绩栏必须以百分制或者五级制或两级制填写！您可以点击资料了解五级制和两级制的填写情况。"),
    {"MS Sans Serif", 13},
    "Fedtcj",
    8,
    77,
    22,
    19,
    6,
    QT_TRANSLATE_NOOP("gpa::mainlayout", "成绩栏"),
    QT_TRANSLATE_NOOP("gpa::mainlayout", "成绩")};

inline constexpr SheetColumn kCreditColumn{
    "FlatGBxf",
    {320, 42, 97, 305},
    QT_TRANSLATE_NOOP("gpa::mainlayout", "学分"),
    QT_TRANSLATE_NOOP("gpa::mainlayout",
                      "如果您要使用【学分自动检索】功能，必须从学科下拉框中选择学科！您自己填入的学"
                      "科是无法检测到相应"
                      "学分的！"),
    {"MS Sans Serif", 13},
    "FCBxf",
    8,
    81,
    21,
    21,
    5,
    QT_TRANSLATE_NOOP("gpa::mainlayout", "学分栏"),
    QT_TRANSLATE_NOOP("gpa::mainlayout", "学分")};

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
  std::string_view caption;
  std::string_view hint;
  Command command;
  std::string_view accessibleName;  // the caption without blanks and accelerator
};

inline constexpr int kCommandButtonLeft = 424;
inline constexpr int kCommandButtonWidth = 113;
inline constexpr int kCommandButtonHeight = 37;

inline constexpr std::array<CommandButtonEntry, 8> kCommandButtons{{
    {"FBxfzdjs", 52, QT_TRANSLATE_NOOP("gpa::mainlayout", "学分自动检索(&A)"),
     QT_TRANSLATE_NOOP("gpa::mainlayout",
                       "如果您要使用【学分自动检索】功能，必须从学科下拉框中选择学科！"),
     Command::Lookup, QT_TRANSLATE_NOOP("gpa::mainlayout", "学分自动检索")},
    {"FBjs", 88, QT_TRANSLATE_NOOP("gpa::mainlayout", "计  算(&C)"),
     QT_TRANSLATE_NOOP("gpa::mainlayout", "开始计算学分！"), Command::Calculate,
     QT_TRANSLATE_NOOP("gpa::mainlayout", "计算")},
    {"FBclearxk", 124, QT_TRANSLATE_NOOP("gpa::mainlayout", "清除学科(&K)"),
     QT_TRANSLATE_NOOP("gpa::mainlayout", "清空目前的学科栏目中的文字"), Command::ClearCourses,
     QT_TRANSLATE_NOOP("gpa::mainlayout", "清除学科")},
    {"FBclearcj", 160, QT_TRANSLATE_NOOP("gpa::mainlayout", "清除成绩(&J)"),
     QT_TRANSLATE_NOOP("gpa::mainlayout", "清空目前的成绩栏目中的文字"), Command::ClearGrades,
     QT_TRANSLATE_NOOP("gpa::mainlayout", "清除成绩")},
    {"FBclearxf", 196, QT_TRANSLATE_NOOP("gpa::mainlayout", "清除学分(&F)"),
     QT_TRANSLATE_NOOP("gpa::mainlayout", "清空目前的学分栏目中的文字"), Command::ClearCredits,
     QT_TRANSLATE_NOOP("gpa::mainlayout", "清除学分")},
    {"FBzl", 232, QT_TRANSLATE_NOOP("gpa::mainlayout", "资  料(&Z)"),
     QT_TRANSLATE_NOOP("gpa::mainlayout", "查看资料(考核成绩与绩点的关系)"), Command::Reference,
     QT_TRANSLATE_NOOP("gpa::mainlayout", "资料")},
    {"FBexit", 304, QT_TRANSLATE_NOOP("gpa::mainlayout", "退  出(&X)"),
     QT_TRANSLATE_NOOP("gpa::mainlayout", "退出绩点计算程序"), Command::Exit,
     QT_TRANSLATE_NOOP("gpa::mainlayout", "退出")},
    {"FBabout", 268, QT_TRANSLATE_NOOP("gpa::mainlayout", "关  于(&A)"),
     QT_TRANSLATE_NOOP("gpa::mainlayout", "关于本程序和它的作者"), Command::About,
     QT_TRANSLATE_NOOP("gpa::mainlayout", "关于")},
}};

}  // namespace gpa::mainlayout
