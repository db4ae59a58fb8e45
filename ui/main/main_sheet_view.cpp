/*
 * Reads and writes the window's controls by row number, with std::string holding UTF-8 on the
 * caller's side and QString on the widgets' side. The row methods go through course(), grade() and
 * credit(), which turn a row counted from 1 into an index. No value is cached here: the widgets
 * hold the state, and a row's subject code lives in its course field's tag.
 */
#include "ui/main/main_sheet_view.h"

#include <QString>

#include "texts/program_texts.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"

namespace gpa {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

MainSheetView::MainSheetView(const Controls& controls) : controls_(controls) {}

flat::TFlatEdit* MainSheetView::course(int row) const {
  // Row 1 is index 0; row 0 would become the largest std::size_t, not -1.
  return controls_.courses.at(static_cast<std::size_t>(row - 1));
}
flat::TFlatEdit* MainSheetView::grade(int row) const {
  return controls_.grades.at(static_cast<std::size_t>(row - 1));
}
flat::TFlatComboBox* MainSheetView::credit(int row) const {
  return controls_.credits.at(static_cast<std::size_t>(row - 1));
}

std::string MainSheetView::CourseText(int row) const {
  return course(row)->text().toStdString();
}

void MainSheetView::SetCourseText(int row, const std::string& text) {
  course(row)->setText(FromUtf8(text));
}

std::int32_t MainSheetView::SubjectCode(int row) const {
  return course(row)->tag();
}

void MainSheetView::SetSubjectCode(int row, std::int32_t code) {
  course(row)->setTag(code);
}

std::string MainSheetView::GradeText(int row) const {
  return grade(row)->text().toStdString();
}

void MainSheetView::SetGradeText(int row, const std::string& text) {
  grade(row)->setText(FromUtf8(text));
}

std::string MainSheetView::CreditText(int row) const {
  return credit(row)->currentText().toStdString();
}

void MainSheetView::SetCreditText(int row, const std::string& text) {
  credit(row)->setEditText(FromUtf8(text));
}

void MainSheetView::AppendCreditChoice(int row, const std::string& text) {
  // A combo box selects the first entry added to it; the credit box keeps
  // its text and selection instead.
  flat::TFlatComboBox* box = credit(row);
  const int selected = box->currentIndex();
  const QString shown = box->currentText();
  box->addItem(FromUtf8(text));
  if (box->currentIndex() != selected || box->currentText() != shown) {
    // The index goes back before the text, since selecting an entry can replace the text. With
    // index -1 and "2.5" typed, an added "3" may get selected; these calls restore -1, then "2.5".
    box->setCurrentIndex(selected);
    box->setEditText(shown);
  }
}

void MainSheetView::SetCreditChoice(int row, int index, const std::string& text) {
  // Rewriting the selected entry would rewrite the box's text too; the credit
  // in the sheet stays what it was.
  flat::TFlatComboBox* box = credit(row);
  const QString shown = box->currentText();
  box->setItemText(index, FromUtf8(text));
  // Rewriting an entry that isn't selected leaves the text alone, and then nothing is written
  // back.
  if (box->currentText() != shown) box->setEditText(shown);
}

std::string MainSheetView::SubjectBoxText() const {
  return controls_.subjectBox->currentText().toStdString();
}

SubjectSelection MainSheetView::SubjectBoxSelection() const {
  const int index = controls_.subjectBox->currentIndex();
  // Compared with the translated prompt, and independently of the index, so the flag is reported
  // with or without a selection.
  const bool prompt = controls_.subjectBox->currentText() == texts::Tr(texts::kSubjectPrompt);
  if (index < 0) return {std::nullopt, prompt};
  // Selections count from 1: list index 0 is returned as 1, and no selection as nullopt, not 0.
  return {index + 1, prompt};
}

void MainSheetView::EnableLookup() {
  controls_.lookupButton->setEnabled(true);
}

}  // namespace gpa
