/*
 * Works out which columns of a table's header the calculation reads. MapColumns folds the header
 * cells once into a Header, settles the grade and credit columns, which must exist and differ,
 * then the optional ones, and last the --by columns. A header given by option goes before the
 * usual names and must exist. Failures are thrown as InputError with the file and the header's
 * line.
 */
#include "columns.h"

#include <array>
#include <string_view>

#include "input_error.h"

namespace gpa::cli {
namespace {

// A kind of column: its word in messages, its option, its usual headers.
struct RoleNames {
  const char* what;  // for messages
  std::string ColumnNames::*option;
  std::array<std::string_view, 6> usual;
};

// The order matters, because entries are picked by index here and in MapColumns. Latin names must
// be in lower case, since they are compared with folded text.
const std::array<RoleNames, 6> kRoles = {{
    {"grade", &ColumnNames::grade, {"成绩", "总评成绩", "总成绩", "grade", "score"}},
    {"credit", &ColumnNames::credit, {"学分", "credit", "credits"}},
    {"course", &ColumnNames::course, {"课程", "课程名称", "课程名", "course"}},
    {"student", &ColumnNames::student, {"学号", "student", "student id"}},
    {"name", &ColumnNames::name, {"姓名", "name"}},
    {"term", &ColumnNames::term, {"学年学期", "学期", "term", "semester"}},
}};
const RoleNames& kGrade = kRoles[0];
const RoleNames& kCredit = kRoles[1];
const RoleNames& kName = kRoles[4];

// The text without ASCII blanks around it, Latin letters in lower case.
std::string Folded(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::string folded(text);
  for (char& c : folded) {
    // Bytes of UTF-8 characters outside ASCII never fall in this range, so Chinese headers stay as
    // they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

bool IsUsualName(const RoleNames& role, const std::string& folded) {
  for (std::string_view usual : role.usual) {
    // Shorter lists leave empty entries at the end of the array; without this test a blank header
    // cell would match them.
    if (!usual.empty() && folded == usual) return true;
  }
  return false;
}

// The folded header of one file, with the place that its error messages name.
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
      // If a header occurs twice, the leftmost column wins.
      if (folded_[i] == folded) return i;
    }
    return std::nullopt;
  }

  // The column of a role: the header given for it, else the one cell with a
  // usual name. Nothing when there is none.
  std::optional<std::size_t> Of(const RoleNames& role, const ColumnNames& names) const {
    const std::string& given = names.*role.option;
    if (!given.empty()) {
      // A given header skips the search for duplicates below, which is how the user settles a "two
      // columns" error.
      if (auto column = Named(given)) return column;
      Fail("no column named \"" + given + "\" (given for the " + role.what + ")");
    }
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < folded_.size(); ++i) {
      if (!IsUsualName(role, folded_[i])) continue;
      if (found) {
        // Columns are counted from 1 in messages: indexes 1 and 3 are reported as 2 and 4.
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

// The first of `usual` that names a column.
std::optional<std::size_t> FirstNamed(const Record& header,
                                      std::initializer_list<std::string_view> usual) {
  for (std::string_view name : usual) {
    if (auto column = FindColumn(header, name)) return column;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindColumn(const Record& header, std::string_view name) {
  const std::string wanted = Folded(name);
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    if (Folded(header.cells[i]) == wanted) return i;
  }
  return std::nullopt;
}

ColumnMap MapColumns(const Record& header, const ColumnNames& names,
                     const std::vector<std::string>& by, const std::string& file) {
  const Header columns(header, file);
  ColumnMap map;
  const auto grade = columns.Of(kGrade, names);
  if (!grade) columns.Fail("no grade column (成绩, 总评成绩, grade, or --grade-column)");
  const auto credit = columns.Of(kCredit, names);
  if (!credit) columns.Fail("no credit column (学分, credit, or --credit-column)");
  // This happens when an option names the other role's column.
  if (*grade == *credit) columns.Fail("the grade and the credit are the same column");
  map.grade = *grade;
  map.credit = *credit;
  map.name = columns.Of(kName, names);
  // The order of the names decides, not that of the columns: 课程名称 wins over a 课程 further left.
  map.courseName = FirstNamed(header, {"课程名称", "课程名", "课程", "course"});
  if (!names.course.empty()) {
    map.course = columns.Of(kRoles[2], names);
  } else {
    // A course code is preferred to a name for telling which rows share a course; the name is the
    // fallback.
    map.course = FirstNamed(header, {"课程代码", "课程编号", "课程号"});
    if (!map.course) map.course = map.courseName;
  }
  // Several usual term headers are no error here, unlike in Of: the first name found is taken.
  map.term = names.term.empty() ? FirstNamed(header, {"学年学期", "开课学期", "学期", "term"})
                                : columns.Of(kRoles[5], names);
  if (names.retakes.empty()) {
    // Missing usual retake columns are passed over, while a missing one named by option is an
    // error.
    for (std::string_view usual : {"补考成绩", "重修成绩"}) {
      if (auto column = FindColumn(header, usual)) map.retakes.push_back(*column);
    }
  }
  for (const std::string& given : names.retakes) {
    const auto column = columns.Named(given);
    if (!column) columns.Fail("no column named \"" + given + "\" (given for --retake-column)");
    map.retakes.push_back(*column);
  }

  for (const std::string& entry : by) {
    // An exact header goes first. Otherwise a role's word or usual name stands for that role:
    // "student" finds a column headed 学号.
    std::optional<std::size_t> column = columns.Named(entry);
    const std::string folded = Folded(entry);
    for (const RoleNames& role : kRoles) {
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
