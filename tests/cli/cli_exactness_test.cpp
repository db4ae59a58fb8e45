// The command prints, for any sheet of at most ten rows, exactly what the
// window shows for it (controller, FormatAverage and the window's texts);
// for more rows, the window's faults and the average of exact sums.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "course_sheet.h"
#include "engine/grade_scale.h"
#include "engine/number_text.h"
#include "engine/sheet_calculation.h"
#include "sheet/sheet_controller.h"
#include "texts/messages.h"

namespace gpa::cli::test {
namespace {

// What the window shows: the result's number or the fault's text.
class ShownText : public SheetPresenter {
 public:
  std::string text;
  int calls = 0;
  void ShowFault(SheetFault fault) override {
    text = texts::Tr(texts::SheetFaultMessage(fault)).toStdString();
    ++calls;
  }
  void ShowResult(const std::string& numberText) override {
    text = numberText;
    ++calls;
  }
};

const std::vector<std::string> kGrades = {
    "86",   "90",     "72.5", "63.95",  "100",  "0",  "-0",  "优秀", "良",
    "及格", "不及格", "通过", "不通过", "",     "",   "abc", " ",    "150",
    "-1",   "1e39",   "89,9", "89.9",   " 75 ", "60", "3e38"};
const std::vector<std::string> kCredits = {"3", "2", "1",  "0.5", "2.5",  "0",    "-0", "", "",
                                           "",  "x", "-1", "1,5", "3e38", "1e39", " 2", "4"};

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

struct Expected {
  std::string text;  // the average's text or the message
  bool fault = false;
  int row = 0;
};

// The command's JSON line for one file of these rows.
std::string Command(const QTemporaryDir& folder, const std::vector<RowTexts>& rows,
                    char32_t separator, int& status) {
  std::string csv = "课程,成绩,学分\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    csv +=
        "c" + std::to_string(i) + "," + Quoted(rows[i].grade) + "," + Quoted(rows[i].credit) + "\n";
  }
  const QString path = folder.filePath(QStringLiteral("sheet.csv"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(csv.data(), static_cast<qint64>(csv.size()));
  file.close();
  std::ostringstream out;
  std::ostringstream err;
  status = RunCommandLine({QStringLiteral("gpa-calculator"), QStringLiteral("calc"),
                           QStringLiteral("--format"), QStringLiteral("json"),
                           QStringLiteral("--decimal"), QString(QChar(char16_t(separator))), path},
                          out, err);
  EXPECT_EQ(err.str(), "");
  // The credits and the count that follow the window's figures are checked elsewhere.
  std::string line = out.str();
  const std::size_t credits = line.find(",\"credits\":");
  if (credits != std::string::npos) line = line.substr(0, credits) + "}\n";
  // So is the cell an illegal grade names.
  const std::size_t grade = line.find(",\"grade\":");
  if (grade != std::string::npos) line.erase(grade, line.find('}', grade) - grade);
  return line;
}

std::string JsonLine(const QString& path, std::size_t courses, const Expected& expected) {
  std::string line = "{\"group\":\"" + path.toStdString() +
                     "\",\"name\":\"\",\"courses\":" + std::to_string(courses) + ",\"average\":";
  if (!expected.fault) return line + "\"" + expected.text + "\",\"fault\":null}\n";
  return line + "null,\"fault\":{\"message\":\"" + expected.text + "\",\"file\":\"" +
         path.toStdString() +
         "\",\"line\":" + (expected.row > 0 ? std::to_string(expected.row + 1) : "null") + "}}\n";
}

// Rows whose grade and credit are both empty are no courses.
std::size_t Courses(const std::vector<RowTexts>& rows) {
  return static_cast<std::size_t>(std::ranges::count_if(
      rows, [](const RowTexts& row) { return !row.grade.empty() || !row.credit.empty(); }));
}

std::vector<RowTexts> RandomRows(std::mt19937& random, std::size_t count) {
  std::vector<RowTexts> rows(count);
  for (RowTexts& row : rows) {
    row.grade = kGrades[random() % kGrades.size()];
    row.credit = kCredits[random() % kCredits.size()];
    // Mostly sound rows, so that averages come out as often as faults.
    if (random() % 3 != 0) {
      row.grade = kGrades[random() % 5];
      row.credit = kCredits[random() % 5];
    }
  }
  return rows;
}

TEST(ExactnessTest, AtMostTenRowsPrintWhatTheWindowShows) {
  std::mt19937 random(20261216);
  QTemporaryDir folder;
  int averages = 0;
  for (int round = 0; round < 400; ++round) {
    const char32_t separator = round % 4 == 3 ? U',' : U'.';
    const std::vector<RowTexts> rows = RandomRows(random, 1 + random() % 10);

    CourseSheet sheet;
    ShownText shown;
    SheetController controller(sheet, shown);
    controller.SetDecimalSeparator(separator);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      sheet.SetGradeText(static_cast<int>(i) + 1, rows[i].grade);
      sheet.SetCreditText(static_cast<int>(i) + 1, rows[i].credit);
    }
    controller.FBjsClick();
    ASSERT_EQ(shown.calls, 1);
    const CalcOutcome engine = CalculateSheet(rows, separator);
    averages += engine.fault ? 0 : 1;

    int status = -1;
    const std::string printed = Command(folder, rows, separator, status);
    const Expected expected{shown.text, engine.fault.has_value(), engine.row};
    EXPECT_EQ(printed,
              JsonLine(folder.filePath(QStringLiteral("sheet.csv")), Courses(rows), expected))
        << "round " << round;
    EXPECT_EQ(status, engine.fault ? 1 : 0);
  }
  EXPECT_GT(averages, 50);  // the cases reach the division, not only faults
}

// The average of exact sums: with no credit near the float range, every
// credit and every product is a multiple of 2^-24 below 2^6, so that a hundred
// rows sum exactly in extended, and the quotient is rounded to float from there.
float ExactAverage(const std::vector<RowTexts>& rows) {
  long double credits = 0;
  long double weighted = 0;
  for (const RowTexts& row : rows) {
    if (row.grade.empty() || IsPassFailWord(row.grade)) continue;
    const float score = MatchGradeWord(row.grade) ? 0 : ParseNumberText(row.grade, U'.').value;
    const float credit = ParseNumberText(row.credit, U'.').value;
    credits += credit;
    weighted += static_cast<long double>(credit) * GradePointOf(row.grade, score).value_or(0);
  }
  return static_cast<float>(weighted / credits);
}

TEST(ExactnessTest, MoreRowsHaveTheWindowsFaultsAndExactSums) {
  std::mt19937 random(11);
  QTemporaryDir folder;
  for (int round = 0; round < 150; ++round) {
    std::vector<RowTexts> rows = RandomRows(random, 11 + random() % 90);
    for (RowTexts& row : rows) {
      if (row.credit.find('e') != std::string::npos) row.credit = "1";
    }
    const CalcOutcome engine = CalculateSheet(rows, U'.');
    const Expected expected{engine.fault
                                ? texts::Tr(texts::SheetFaultMessage(*engine.fault)).toStdString()
                                : FormatAverage(ExactAverage(rows), U'.'),
                            engine.fault.has_value(), engine.row};
    int status = -1;
    EXPECT_EQ(Command(folder, rows, U'.', status),
              JsonLine(folder.filePath(QStringLiteral("sheet.csv")), Courses(rows), expected))
        << "round " << round;
  }
}

}  // namespace
}  // namespace gpa::cli::test
