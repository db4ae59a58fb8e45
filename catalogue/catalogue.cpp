/*
 * Answers lookups from constant tables: subjects by position, credits by subject code, the credit
 * choices and a preset for one period. A selection passes through SubjectCodeOfSelection to a
 * code, and that code through CreditTextOfCode to a credit text; positions count from 1, and a
 * position or code that is not found gives 0 or an empty text instead of an error. The views and
 * spans handed out point into static tables, so they stay valid for the whole run.
 */
#include "catalogue/catalogue.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace gpa {
namespace {

// The code is stored because it does not equal the position: 12 is skipped, so the twelfth entry
// has code 13 and the last, the 65th, has 66.
struct CatalogueEntry {
  std::string_view text;
  std::int32_t code;
};

// In the order of the subject list. The blank entries separate its groups;
// they are ordinary entries with a code of their own.
constexpr std::array<CatalogueEntry, 65> kCatalogue{{
    {"马克思主义哲学原理", 1},
    {"马克思主义政治经济学原理", 2},
    {"毛泽东思想概论", 3},
    {"邓小平理论概论", 4},
    {"思想道德修养", 5},
    {"法律基础", 6},
    {"大学英语", 7},
    {"体育", 8},
    {"计算机应用基础", 9},
    {"程序设计语言", 10},
    {"高等数学", 11},
    {"线性代数", 13},
    {"大学物理", 14},
    {"大学物理实验", 15},
    {"普通化学", 16},
    {"机械制图", 17},
    {"概率论与数理统计", 18},
    {"  ", 19},
    {"电路与电子技术", 20},
    {"数字逻辑", 21},
    {"计算机组成原理", 22},
    {"汇编语言程序设计", 23},
    {"离散数学", 24},
    {"数据结构", 25},
    {"操作系统", 26},
    {"计算机网络", 27},
    {"数据库原理", 28},
    {"    ", 29},
    {"计算机图形学", 30},
    {"编译原理", 31},
    {"软件工程", 32},
    {"面向对象的程序设计", 33},
    {"接口技术", 34},
    {"单片机原理及应用", 35},
    {"计算机系统结构", 36},
    {"    ", 37},
    {"应用数据库设计", 38},
    {"计算方法", 39},
    {"网络应用技术", 40},
    {"可编程控制器与应用”", 41},
    {"专业英语", 42},
    {"英语口语", 43},
    {"英语写作", 44},
    {"多媒体技术", 45},
    {"人工智能导论", 46},
    {"数字图形处理", 47},
    {"线性代数2", 48},
    {"专家讲座", 49},
    {"计算机辅助设计基础", 50},
    {"    ", 51},
    {"人文素质类", 52},
    {"社会科学类", 53},
    {"自然科学与技术科学类", 54},
    {"体育类", 55},
    {"社会实践", 56},
    {"课外读书活动", 57},
    {"实践与创新", 58},
    {"    ", 59},
    {"编程与调试", 60},
    {"硬件组装及维护实践", 61},
    {"软件课程设计", 62},
    {"数字逻辑课程设计", 63},
    {"计算机工程实践", 64},
    {"汇编语言课程设计", 65},
    {"毕业设计或论文   ", 66},
}};

// A code belongs in one list at most, since the search stops at the first match. The separators'
// codes 19, 29, 37, 51 and 59 are in none.
constexpr std::int32_t kOneCredit[] = {52, 55};
constexpr std::int32_t kTwoCredits[] = {2,  3,  5,  6,  8,  13, 15, 30, 34, 35, 39, 40, 41,
                                        42, 43, 44, 45, 46, 47, 48, 49, 56, 57, 58, 60};
constexpr std::int32_t kThreeCredits[] = {1,  4,  9,  10, 16, 18, 21, 22,
                                          23, 28, 31, 32, 33, 36, 38, 50};
constexpr std::int32_t kFourCredits[] = {7, 17, 24, 25, 26, 27};
constexpr std::int32_t kFiveCredits[] = {11, 14, 20};

struct CreditGroup {
  std::string_view credit;
  std::span<const std::int32_t> codes;
};

// Every code not listed here has no credit.
constexpr std::array<CreditGroup, 5> kCreditTable{{
    {"1", kOneCredit},
    {"2", kTwoCredits},
    {"3", kThreeCredits},
    {"4", kFourCredits},
    {"5", kFiveCredits},
}};

constexpr std::array<std::string_view, 12> kCreditChoices{"3", "2", "2.5", "1", "1.5", "3.5",
                                                          "4", "5", "6",   "7", "8",   ""};

// The preset's own texts and codes, not looked up in the catalogue.
constexpr std::array<PresetRow, 7> kSemesterPreset{{
    {1, "大学英语", 7},
    {2, "机械制图", 17},
    {3, "计算机技能", 3},
    {4, "线性代数", 13},
    {5, "马克思主义政治经济学原理", 2},
    {6, "电路与电子技术", 20},
    {7, "概率与数理统计", 18},
}};

// Both months are included, so the period runs from January to the end of May.
constexpr int kPresetYear = 2003;
constexpr int kPresetFirstMonth = 1;
constexpr int kPresetLastMonth = 5;

bool IsEntryPosition(int position) {
  return position >= 1 && position <= EntryCount();
}

// Does not check its argument: call IsEntryPosition first, as position 0 would wrap to a huge
// index.
const CatalogueEntry& EntryAt(int position) {
  return kCatalogue[static_cast<std::size_t>(position - 1)];
}

}  // namespace

int EntryCount() {
  return static_cast<int>(kCatalogue.size());
}

// A separator gives its spaces, while a position outside the list gives an empty view.
std::string_view EntryText(int position) {
  return IsEntryPosition(position) ? EntryAt(position).text : std::string_view{};
}

std::int32_t SubjectCodeOfSelection(std::optional<int> position) {
  // No entry has code 0, so it can stand for "no subject". The first test also guards the
  // dereference in the second.
  if (!position || !IsEntryPosition(*position)) return 0;
  return EntryAt(*position).code;
}

// Searches the groups in turn: 17 is not among the codes for "1", "2" or "3" but is found under
// "4".
std::string_view CreditTextOfCode(std::int32_t code) {
  for (const CreditGroup& group : kCreditTable) {
    if (std::ranges::find(group.codes, code) != group.codes.end()) return group.credit;
  }
  return {};
}

std::span<const std::string_view> CreditChoices() {
  return kCreditChoices;
}

// The day plays no part: 31 May 2003 gives the seven rows, 1 June 2003 an empty span.
std::span<const PresetRow> SemesterPreset(int year, int month, int /*day*/) {
  const bool inPeriod =
      year == kPresetYear && month >= kPresetFirstMonth && month <= kPresetLastMonth;
  if (!inPeriod) return {};
  return kSemesterPreset;
}

}  // namespace gpa
