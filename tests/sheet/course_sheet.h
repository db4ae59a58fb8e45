/*
 * Keeps everything a controller writes through SheetView in public fields, so a test can prepare
 * and inspect a sheet without opening a window. Setters store their argument as given and getters
 * return the stored value, with no checks on the text. Row numbers in the interface start at 1;
 * both at() overloads shift them to the array index, and a row outside the array throws
 * std::out_of_range.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sheet/sheet_controller.h"
#include "texts/program_texts.h"

namespace gpa {

// The sheet held in plain fields: the window-free SheetView of the tests.
class CourseSheet : public SheetView {
 public:
  struct Row {
    std::string course;
    std::int32_t code = 0;
    std::string grade;
    std::string credit;
    std::vector<std::string> creditChoices;
  };

  std::array<Row, kSheetRows> rows;  // rows[0] is row 1
  // The subject list as the window creates it: showing its prompt.
  std::string subjectBoxText = texts::kSubjectPrompt;
  std::optional<int> subjectBoxSelection;
  bool subjectBoxShowsPrompt = true;
  bool lookupEnabled = false;

  std::string CourseText(int row) const override { return at(row).course; }
  void SetCourseText(int row, const std::string& text) override { at(row).course = text; }
  std::int32_t SubjectCode(int row) const override { return at(row).code; }
  void SetSubjectCode(int row, std::int32_t code) override { at(row).code = code; }
  std::string GradeText(int row) const override { return at(row).grade; }
  void SetGradeText(int row, const std::string& text) override { at(row).grade = text; }
  std::string CreditText(int row) const override { return at(row).credit; }
  void SetCreditText(int row, const std::string& text) override { at(row).credit = text; }
  void AppendCreditChoice(int row, const std::string& text) override {
    at(row).creditChoices.push_back(text);
  }
  void SetCreditChoice(int row, int index, const std::string& text) override {
    // The index counts from 0 and must name a choice already appended to this row; otherwise
    // vector::at throws.
    at(row).creditChoices.at(static_cast<std::size_t>(index)) = text;
  }
  std::string SubjectBoxText() const override { return subjectBoxText; }
  SubjectSelection SubjectBoxSelection() const override {
    // Selection and prompt flag are independent of subjectBoxText, so a test has to set all three
    // consistently.
    return {subjectBoxSelection, subjectBoxShowsPrompt};
  }
  void EnableLookup() override { lookupEnabled = true; }

 private:
  Row& at(int row) { return rows.at(static_cast<std::size_t>(row - 1)); }
  const Row& at(int row) const { return rows.at(static_cast<std::size_t>(row - 1)); }
};

}  // namespace gpa
