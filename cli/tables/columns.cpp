/*
 * Finds which cells of a header row hold the grade, credit, course, name, term, retake and
 * group-by columns. MapColumns folds the header once into a Header, asks it for each role and
 * returns the positions. A name from the command line replaces the usual names of its role, and a
 * column that is required but missing becomes an InputError at the header's line.
 * NamesGradeAndCredit uses the same folding and names but does not throw over a missing or doubled
 * column, so it can be tried on rows that are no header.
 */
#include "cli/tables/columns.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/tables/input_error.h"
#include "cli/tables/trim.h"

namespace gpa::cli {
namespace {

// A kind of column: its word in messages, its option, its usual headers.
// A ranked role takes the first usual name present, in the order listed, so
// that 学年学期 (or the joined 学年 and 学期) wins over a plain 学期.
struct RoleNames {
  const char* what;  // for messages
  std::string ColumnNames::*option;
  // Shorter lists leave empty texts at the end. Each search skips them, since a blank header cell
  // would match otherwise.
  std::array<std::string_view, 6> usual;
  bool ranked = false;
};

// The references below pick entries by position, so a new role must not shift them. The first word
// doubles as a --by entry and as the stem of the option in messages, as in --grade-column.
const std::array<RoleNames, 6> kRoles = {{
    {"grade", &ColumnNames::grade, {"成绩", "总评成绩", "总成绩", "最终成绩", "grade", "score"}},
    {"credit", &ColumnNames::credit, {"学分", "课程学分", "credit", "credits"}},
    {"course", &ColumnNames::course, {"课程名称", "课程名", "课程", "course"}, true},
    {"student", &ColumnNames::student, {"学号", "student", "student id"}},
    {"name", &ColumnNames::name, {"姓名", "name"}},
    {"term", &ColumnNames::term, {"学年学期", "开课学期", "学期", "term", "semester"}, true},
}};
const RoleNames& kGrade = kRoles[0];
const RoleNames& kCredit = kRoles[1];
const RoleNames& kCourse = kRoles[2];
const RoleNames& kName = kRoles[4];
const RoleNames& kTerm = kRoles[5];
// Not a role of --by: the course code, the attempt key where a table has one.
const RoleNames kCourseCode = {
    "course code", nullptr, {"课程代码", "课程编号", "课程号", "course code"}, true};
constexpr std::array<std::string_view, 2> kUsualRetakes = {"补考成绩", "重修成绩"};

// The text without blanks around it (ASCII and U+3000), Latin letters in lower case.
std::string Folded(std::string_view text) {
  text = TrimBlanks(text);
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

bool IsUsualName(const RoleNames& role, const std::string& folded) {
  for (std::string_view usual : role.usual) {
    if (!usual.empty() && folded == usual) return true;
  }
  return false;
}

class Header {
 public:
  Header(const Record& header, std::string file) : file_(std::move(file)), line_(header.line) {
    for (std::string_view cell : header.cells) folded_.push_back(Folded(cell));
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw InputError(file_, line_, 0, message);
  }

  // The one column named `wanted`; nothing when none is.
  std::optional<std::size_t> Named(const std::string& wanted) const {
    const std::string folded = Folded(wanted);
    for (std::size_t i = 0; i < folded_.size(); ++i) {
      if (folded_[i] == folded) return i;
    }
    return std::nullopt;
  }

  // The column of a role: the header given for it, else the one cell with a
  // usual name. Nothing when there is none.
  std::optional<std::size_t> Of(const RoleNames& role, const ColumnNames& names) const {
    const std::string given = role.option != nullptr ? names.*role.option : std::string();
    if (!given.empty()) {
      if (auto column = Named(given)) return column;
      // A given name that is missing is an error; falling back to a usual header would use a
      // column the user did not ask for.
      Fail("no column named \"" + given + "\" (given for the " + role.what + ")");
    }
    if (role.ranked) {
      // The list is walked in its own order, not the header's: with the cells 学期, 学年学期 the term is
      // cell 1.
      for (std::string_view usual : role.usual) {
        if (auto column = Named(std::string(usual)); column && !usual.empty()) return column;
      }
      return std::nullopt;
    }
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < folded_.size(); ++i) {
      if (!IsUsualName(role, folded_[i])) continue;
      // With both 成绩 and 总评成绩 present nothing tells which one counts, so the user must choose.
      // Cells 0 and 2 are reported as columns 1 and 3.
      if (found) {
        Fail(std::string("two ") + role.what + " columns, " + std::to_string(*found + 1) + " and " +
             std::to_string(i + 1) + "; name one with --" + role.what + "-column");
      }
      found = i;
    }
    return found;
  }

 private:
  std::string file_;
  std::int64_t line_;
  std::vector<std::string> folded_;
};

}  // namespace

std::optional<std::size_t> FindColumn(const Record& header, std::string_view name) {
  const std::string wanted = Folded(name);
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    if (Folded(header.cells[i]) == wanted) return i;
  }
  return std::nullopt;
}

bool NamesGradeAndCredit(const Record& row, const ColumnNames& names) {
  // The file name can stay empty because Fail is not called here. Of is avoided since it throws on
  // two grade columns; such a row still counts as the header, and MapColumns then reports it.
  const Header columns(row, {});
  const auto found = [&](const RoleNames& role) {
    const std::string& given = names.*role.option;
    if (!given.empty()) return columns.Named(given).has_value();
    return std::ranges::any_of(role.usual, [&](std::string_view usual) {
      return !usual.empty() && columns.Named(std::string(usual)).has_value();
    });
  };
  return found(kGrade) && found(kCredit);
}

ColumnMap MapColumns(const Record& header, const ColumnNames& names,
                     const std::vector<std::string>& by, const std::string& file) {
  const Header columns(header, file);
  ColumnMap map;
  const auto grade = columns.Of(kGrade, names);
  if (!grade) columns.Fail("no grade column (成绩, 总评成绩, grade, or --grade-column)");
  const auto credit = columns.Of(kCredit, names);
  if (!credit) columns.Fail("no credit column (学分, credit, or --credit-column)");
  // The usual names of the two do not overlap, so it takes an option to get here, such as
  // --grade-column 学分.
  if (*grade == *credit) columns.Fail("the grade and the credit are the same column");
  map.grade = *grade;
  map.credit = *credit;
  map.name = columns.Of(kName, names);
  // Empty names keep --course-column out of this lookup, so attempts can be matched by a code
  // while the course name is still found.
  map.courseName = columns.Of(kCourse, ColumnNames{});
  map.course = !names.course.empty() ? columns.Of(kCourse, names) : std::nullopt;
  if (!map.course) map.course = columns.Of(kCourseCode, names);
  if (!map.course) map.course = map.courseName;
  map.term = columns.Of(kTerm, names);
  for (const std::string& retake : names.retakes) {
    const auto column = columns.Named(retake);
    if (!column) columns.Fail("no column named \"" + retake + "\" (given for a retake)");
    map.retakes.push_back(*column);
  }
  // Any given retake column replaces the usual ones altogether; without one, both are taken where
  // present.
  if (names.retakes.empty()) {
    for (std::string_view usual : kUsualRetakes) {
      if (auto column = columns.Named(std::string(usual))) map.retakes.push_back(*column);
    }
  }

  for (const std::string& entry : by) {
    std::optional<std::size_t> column = columns.Named(entry);
    const std::string folded = Folded(entry);
    for (const RoleNames& role : kRoles) {
      // A header with the entry's own text wins. Otherwise --by student on a table headed 学号
      // matches the role's word, and Of finds 学号 or the column given for the student.
      if (!column && (IsUsualName(role, folded) || folded == role.what)) {
        column = columns.Of(role, names);
      }
    }
    if (!column) columns.Fail("no column \"" + entry + "\" to group by");
    map.groupBy.push_back(*column);
  }
  return map;
}

}  // namespace gpa::cli
