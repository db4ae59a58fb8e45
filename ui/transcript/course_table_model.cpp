/*
 * Presents a calculated transcript as a flat, read-only table. setCourses replaces all rows at
 * once; views then pull cells through data, which takes the shown text from text and offers
 * separate numeric keys for sorting. The decimal separator is stored with the rows, since grade
 * points are formatted only when a view asks for them.
 */
#include "ui/transcript/course_table_model.h"

#include <QBrush>
#include <QFont>

#include "cli/float_text.h"
#include "texts/messages.h"
#include "texts/translate.h"
#include "ui/transcript/transcript_texts.h"

namespace gpa::transcript {

QString CountsText(const cli::DetailLine& detail) {
  using cli::RowStatus;
  // There is no default label, so a compiler can warn when a status is added. Fault leaves the
  // switch for the return below, where a missing fault value gives an empty text.
  switch (detail.status) {
    case RowStatus::Counted:
      return layout::Translated(texts::kCounted);
    case RowStatus::Empty:
      return layout::Translated(texts::kEmpty);
    case RowStatus::PassFail:
      return layout::Translated(texts::kPassFail);
    case RowStatus::SkippedWord:
      return layout::Translated(texts::kSkipped);
    case RowStatus::DroppedAttempt:
      return layout::Translated(texts::kDropped);
    case RowStatus::Filtered:
      return layout::Translated(texts::kFiltered);
    case RowStatus::Fault:
      break;
  }
  return detail.fault ? gpa::texts::Tr(gpa::texts::SheetFaultMessage(*detail.fault)) : QString();
}

void CourseTableModel::setCourses(std::vector<CourseLine> courses, char32_t decimalSeparator) {
  // Rows and separator change inside one reset, so no view formats new rows with the old
  // separator; views drop their selection and persistent indexes with it.
  beginResetModel();
  courses_ = std::move(courses);
  decimalSeparator_ = decimalSeparator;
  endResetModel();
}

int CourseTableModel::rowCount(const QModelIndex& parent) const {
  // The cells of a table have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(courses_.size());
}

int CourseTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QString CourseTableModel::text(const CourseLine& line, int column) const {
  const cli::DetailLine& detail = line.detail;
  switch (column) {
    case Term:
      return QString::fromStdString(line.term);
    case Course:
      return QString::fromStdString(detail.course);
    case Grade:
      return QString::fromStdString(detail.grade);
    case Credit:
      return QString::fromStdString(detail.credit);
    case Point:
      return detail.gradePoint
                 ? QString::fromStdString(cli::FloatText(*detail.gradePoint, decimalSeparator_))
                 : QString();
    case Counts:
      return CountsText(detail);
    default:
      return {};
  }
}

QVariant CourseTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const CourseLine& line = courses_[static_cast<std::size_t>(index.row())];
  const bool fault = line.detail.status == cli::RowStatus::Fault;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return text(line, index.column());
    case Qt::UserRole:
      // Numeric sort keys are doubles, so credit 10 comes after 9, where as text it would come
      // first. A cell without a readable number gets -1.0 and sorts below zero.
      if (index.column() == Point && line.detail.gradePoint) {
        return static_cast<double>(*line.detail.gradePoint);
      }
      if (index.column() == Credit) {
        bool number = false;
        const double credit = text(line, Credit).toDouble(&number);
        if (number) return credit;
      }
      if (index.column() == Point || index.column() == Credit) return -1.0;
      return text(line, index.column());
    case Qt::ForegroundRole:
      return fault ? QVariant(QBrush(Qt::red)) : QVariant();
    case Qt::FontRole:
      if (fault) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    default:
      return {};
  }
}

QVariant CourseTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) {
    // The row's line in the file, so that a fault is found where it stands.
    if (section < 0 || section >= rowCount()) return {};
    return QString::number(courses_[static_cast<std::size_t>(section)].detail.place.line);
  }
  if (section < 0 || section >= ColumnCount) return {};
  // The headings are indexed by the values of Column, so both must keep the same order.
  return layout::Translated(texts::kColumnHeadings[section]);
}

}  // namespace gpa::transcript
