/*
 * Runs the commands of the course sheet: each one reads or writes the rows through a SheetView,
 * and Calculate reports through a SheetPresenter. Row texts and codes live in the view, so the
 * only state kept here is the decimal separator and two flags. The codes that FormCreate and
 * FEdts1Click store in the rows are what FBxfzdjsClick later turns into credit texts, and
 * FBjsClick passes those texts with the grades to the engine.
 */
#include "sheet/sheet_controller.h"

#include <string_view>

#include "catalogue/catalogue.h"
#include "engine/number_text.h"
#include "engine/sheet_calculation.h"

namespace gpa {

SheetController::SheetController(SheetView& view, SheetPresenter& presenter)
    : view_(view), presenter_(presenter) {}

void SheetController::SetDecimalSeparator(char32_t separator) {
  if (separator == decimalSeparator_) return;
  decimalSeparator_ = separator;
  // Before FormCreate the rows have no choices to rewrite; it will append them with the separator
  // stored above.
  if (!choicesOffered_) return;
  for (int row = 1; row <= kSheetRows; ++row) {
    int index = 0;
    // The index follows the order in which FormCreate appended the choices, so each rewrite meets
    // its own entry.
    for (std::string_view choice : CreditChoices())
      view_.SetCreditChoice(row, index++, Regional(choice));
  }
}

std::string SheetController::Regional(std::string_view pointText) const {
  return WithDecimalSeparator(pointText, decimalSeparator_);
}

// A second call would append the credit choices to every row again.
void SheetController::FormCreate(CalendarDate today) {
  for (int row = 1; row <= kSheetRows; ++row) {
    view_.SetSubjectCode(row, 0);
    for (std::string_view choice : CreditChoices()) view_.AppendCreditChoice(row, Regional(choice));
  }
  choicesOffered_ = true;

  const auto preset = SemesterPreset(today.year, today.month, today.day);
  if (preset.empty()) return;
  for (const PresetRow& presetRow : preset) {
    view_.SetCourseText(presetRow.row, std::string(presetRow.course));
  }
  for (const PresetRow& presetRow : preset) {
    view_.SetSubjectCode(presetRow.row, presetRow.code);
  }
  view_.EnableLookup();
}

void SheetController::FlatCBsubjectClick() {
  subjectPicked_ = true;
}

void SheetController::FEdts1Click(int row) {
  // Once a subject has been picked, any click on a course field offers the
  // lookup, even a click that copies nothing.
  if (subjectPicked_) view_.EnableLookup();

  const SubjectSelection selection = view_.SubjectBoxSelection();
  // The prompt is itself a text, so the empty check below would let it through into the row.
  if (selection.prompt) return;
  const std::string subject = view_.SubjectBoxText();
  if (subject.empty()) return;

  view_.SetCourseText(row, subject);
  // The entry may be none here, for a text that is no selected entry; the row's earlier code is
  // replaced all the same.
  view_.SetSubjectCode(row, SubjectCodeOfSelection(selection.entry));
}

void SheetController::FEdts1DblClick(int row) {
  view_.SetCourseText(row, std::string());
  view_.SetSubjectCode(row, 0);
}

void SheetController::FBclearxkClick() {
  for (int row = 1; row <= kSheetRows; ++row) {
    view_.SetCourseText(row, std::string());
    view_.SetSubjectCode(row, 0);
  }
}

void SheetController::FBclearcjClick() {
  for (int row = 1; row <= kSheetRows; ++row) view_.SetGradeText(row, std::string());
}

void SheetController::FBclearxfClick() {
  for (int row = 1; row <= kSheetRows; ++row) view_.SetCreditText(row, std::string());
}

void SheetController::FBxfzdjsClick() {
  for (int row = 1; row <= kSheetRows; ++row) {
    // A course the user deleted no longer carries its subject; a text of
    // blanks is not empty and keeps its code.
    if (view_.CourseText(row).empty()) view_.SetSubjectCode(row, 0);

    // A row whose code has no credit keeps the credit the user typed or picked.
    const std::string_view credit = CreditTextOfCode(view_.SubjectCode(row));
    // With ',' as separator "2.5" is written as "2,5"; left with its point, FBjsClick would get
    // IllegalCredit for it.
    if (!credit.empty()) view_.SetCreditText(row, Regional(credit));
  }
}

void SheetController::FBjsClick() {
  SheetTexts rows;
  for (int row = 1; row <= kSheetRows; ++row) {
    // Rows count from 1 and the array from 0, so row 10 fills rows[9]; kSheetRows must not exceed
    // the size of SheetTexts.
    rows[static_cast<std::size_t>(row - 1)] = RowTexts{view_.GradeText(row), view_.CreditText(row)};
  }

  const CalcOutcome outcome = CalculateSheet(rows, decimalSeparator_);
  if (outcome.fault) {
    // Only the kind of fault is passed on; outcome.row is not.
    presenter_.ShowFault(*outcome.fault);
  } else {
    presenter_.ShowResult(FormatAverage(outcome.average, decimalSeparator_));
  }
}

}  // namespace gpa
