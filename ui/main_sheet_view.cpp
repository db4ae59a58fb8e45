/*
 * Adapts the main window's widgets to the row-based sheet interface: reads go to the live control
 * and writes go straight back, so no sheet text is kept here. The constructor resolves the three
 * columns into arrays of field pointers once, and the row methods then reach their field through
 * course, grade or credit. The pointers are not owned, so the widgets must outlive this object.
 */
#include "main_sheet_view.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "flat/tflatbutton.h"
#include "flat/tflatcombobox.h"
#include "flat/tflatedit.h"

namespace gpa {
namespace {

// A column's fields in creation order: its rows, top to bottom.
template <typename Field>
std::array<Field*, kSheetRows> RowsOf(QWidget* column) {
  // Child order is creation order only until a widget is raised or lowered, which moves it in the
  // parent's list; the lookup runs once, at construction, so later moves do not reorder the rows.
  const auto fields = column->findChildren<Field*>(Qt::FindDirectChildrenOnly);
  Q_ASSERT_X(fields.size() == kSheetRows, "MainSheetView", "a column holds ten fields");
  // With assertions compiled out, the clamp keeps a column of 12 fields from overrunning the
  // array, and a column of 8 leaves the last two pointers null.
  std::array<Field*, kSheetRows> rows{};
  std::copy_n(fields.begin(), std::min<qsizetype>(fields.size(), kSheetRows), rows.begin());
  return rows;
}

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

MainSheetView::MainSheetView(const Controls& controls)
    : courses_(RowsOf<flat::TFlatEdit>(controls.courseColumn)),
      grades_(RowsOf<flat::TFlatEdit>(controls.gradeColumn)),
      credits_(RowsOf<flat::TFlatComboBox>(controls.creditColumn)),
      subjectBox_(controls.subjectBox),
      lookupButton_(controls.lookupButton),
      fadeInTimer_(controls.fadeInTimer),
      fadeOutTimer_(controls.fadeOutTimer) {}

// Rows count from 1: row 1 is index 0 and row 10 is index 9. Row 0 wraps to a huge index, so at()
// throws std::out_of_range.
flat::TFlatEdit* MainSheetView::course(int row) const {
  return courses_.at(static_cast<std::size_t>(row - 1));
}
flat::TFlatEdit* MainSheetView::grade(int row) const {
  return grades_.at(static_cast<std::size_t>(row - 1));
}
flat::TFlatComboBox* MainSheetView::credit(int row) const {
  return credits_.at(static_cast<std::size_t>(row - 1));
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
    // The index goes back before the text, because changing it rewrites the edit text. With no
    // selection (-1) and "2.5" in the box, adding a first entry "1" would otherwise replace the
    // "2.5".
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
  if (box->currentText() != shown) box->setEditText(shown);
}

std::string MainSheetView::SubjectBoxText() const {
  return subjectBox_->currentText().toStdString();
}

std::optional<int> MainSheetView::SubjectBoxSelection() const {
  const int index = subjectBox_->currentIndex();
  // No selection is -1; otherwise the zero-based index becomes a catalogue position, so entry 0
  // gives 1 and entry 64 gives 65.
  if (index < 0) return std::nullopt;
  return index + 1;
}

void MainSheetView::EnableLookup() {
  lookupButton_->setEnabled(true);
}

void MainSheetView::StartFadeIn() {
  // Switching on a running timer must not restart its period.
  if (!fadeInTimer_->isActive()) fadeInTimer_->start();
  // Stopped so that the two fades do not run against each other; stopping an idle timer does
  // nothing.
  fadeOutTimer_->stop();
}

}  // namespace gpa
