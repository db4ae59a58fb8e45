#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "ui/transcript/transcript_calculation.h"

namespace gpa::transcript {

// Every course row of a transcript: term, course, grade, credit, the grade
// point the grade gives, and whether it counts or why not. A row at fault is
// marked (bold red) and names the window's message. Qt::UserRole gives the
// value to sort by (numbers for credit and grade point).
class CourseTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Term, Course, Grade, Credit, Point, Counts, ColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  void setCourses(std::vector<CourseLine> courses, char32_t decimalSeparator);
  const CourseLine& course(int row) const { return courses_[static_cast<std::size_t>(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QString text(const CourseLine& line, int column) const;

  std::vector<CourseLine> courses_;
  char32_t decimalSeparator_ = U'.';
};

// Why a row does not count, or that it does, in the window's words.
QString CountsText(const cli::DetailLine& detail);

}  // namespace gpa::transcript
