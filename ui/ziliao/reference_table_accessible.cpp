/*
 * Presents the painted reference table to assistive technology as a real table. The picture's
 * constructor installs a factory; when Qt asks for the picture's interface, the factory makes the
 * table object, which creates and registers one cell object for each table cell. Cells find their
 * way back by querying the picture's interface, so both sides depend on Qt's accessibility cache.
 * Grid rows count the headings, while the rows given to clients start at the first body row;
 * cellAt and rowIndex convert between the two.
 */
#include "ui/ziliao/reference_table_accessible.h"

#include <QPointer>

#include "engine/grade_reference_table.h"
#include "ui/ziliao/reference_picture.h"

namespace gpa {

// One cell of the reference table. A heading cell is a column header; a body
// cell knows its row and column and how many of each it spans.
class ReferenceCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  ReferenceCellAccessible(ReferencePicture* picture, const ReferenceCell& cell)
      : picture_(picture), cell_(cell) {}

  bool isValid() const override { return !picture_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return picture_ ? picture_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(picture_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? SpokenReferenceText(cell_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!picture_) return {};
    const QRect inPicture = ReferenceCellRect(cell_);
    return QRect(picture_->mapToGlobal(inPicture.topLeft()), inPicture.size());
  }
  QAccessible::Role role() const override {
    return isHeading() ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (!picture_ || !picture_->isVisible()) state.invisible = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Headings stay out of the table's body coordinates: their rowIndex would be negative.
    if (type == QAccessible::TableCellInterface && !isHeading()) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    return tableOf()->headingsOf(cell_.firstColumn);
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return cell_.firstColumn; }
  int rowIndex() const override { return cell_.firstRow - kReferenceHeadingRows; }
  int columnExtent() const override { return cell_.lastColumn - cell_.firstColumn + 1; }
  // Both ends are inclusive: rows 4 to 6 give 6 - 4 + 1 = 3.
  int rowExtent() const override { return cell_.lastRow - cell_.firstRow + 1; }
  QAccessibleInterface* table() const override { return parent(); }

  const ReferenceCell& cell() const { return cell_; }
  bool isHeading() const { return cell_.firstRow < kReferenceHeadingRows; }

 private:
  // The cast holds because the factory makes no other type for a picture.
  ReferenceTableAccessible* tableOf() const {
    return static_cast<ReferenceTableAccessible*>(parent());
  }

  // Becomes null when the picture is destroyed, which isValid then reports.
  QPointer<ReferencePicture> picture_;
  ReferenceCell cell_;
};

ReferenceTableAccessible::ReferenceTableAccessible(ReferencePicture* picture)
    : QAccessibleWidget(picture, QAccessible::Table) {
  for (const ReferenceCell& cell : GradeReferenceTable()) {
    auto* accessible = new ReferenceCellAccessible(picture, cell);
    cells_.push_back(accessible);
    // Registration hands the cell to Qt's cache, which owns it from here; the id is what frees it
    // later.
    ids_.push_back(QAccessible::registerAccessibleInterface(accessible));
  }
}

ReferenceTableAccessible::~ReferenceTableAccessible() {
  // Deletes the cell objects too, so cells_ must not be deleted separately.
  for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
}

void* ReferenceTableAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast matters: the caller reads the void pointer as this base, whose address may differ
  // from the object's start.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

int ReferenceTableAccessible::childCount() const {
  return static_cast<int>(cells_.size());
}

QAccessibleInterface* ReferenceTableAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return cells_[static_cast<std::size_t>(index)];
}

int ReferenceTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i] == child) return static_cast<int>(i);
  }
  return -1;
}

QAccessibleInterface* ReferenceTableAccessible::childAt(int x, int y) const {
  // Takes screen coordinates. Neighbouring rectangles share their frame line, so a point on it
  // goes to the cell that comes first in the table.
  for (ReferenceCellAccessible* cell : cells_) {
    if (cell->rect().contains(x, y)) return cell;
  }
  return nullptr;
}

QAccessibleInterface* ReferenceTableAccessible::cellAt(int row, int column) const {
  // A joined cell answers for every row it spans: one on body rows 0 to 2 is returned for row 1 as
  // well. Positions outside the body give null.
  const int gridRow = row + kReferenceHeadingRows;
  for (ReferenceCellAccessible* cell : cells_) {
    const ReferenceCell& at = cell->cell();
    if (!cell->isHeading() && at.firstRow <= gridRow && gridRow <= at.lastRow &&
        at.firstColumn <= column && column <= at.lastColumn) {
      return cell;
    }
  }
  return nullptr;
}

QString ReferenceTableAccessible::columnDescription(int column) const {
  const QList<QAccessibleInterface*> headings = headingsOf(column);
  return headings.isEmpty() ? QString() : headings.front()->text(QAccessible::Name);
}

int ReferenceTableAccessible::columnCount() const {
  return kReferenceColumns;
}

int ReferenceTableAccessible::rowCount() const {
  return kReferenceBodyRows;
}

QList<QAccessibleInterface*> ReferenceTableAccessible::headingsOf(int column) const {
  QList<QAccessibleInterface*> headings;
  // The table lists upper headings before lower ones, so walking backwards puts the nearest first.
  for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
    const ReferenceCell& at = (*it)->cell();
    if ((*it)->isHeading() && at.firstColumn <= column && column <= at.lastColumn) {
      headings << *it;
    }
  }
  return headings;
}

ReferencePicture* ReferenceTableAccessible::picture() const {
  return static_cast<ReferencePicture*>(widget());
}

namespace {

QAccessibleInterface* ReferenceTableFactory(const QString& className, QObject* object) {
  // Qt offers an object's class names to the factories; null declines, and a match is what makes
  // the downcast below valid.
  if (className != QLatin1String(ReferencePicture::staticMetaObject.className())) return nullptr;
  return new ReferenceTableAccessible(static_cast<ReferencePicture*>(object));
}

}  // namespace

void InstallReferenceTableAccessible() {
  // Every picture calls this from its constructor; the static's initializer runs once, and the
  // comma turns the void call into a value.
  static const bool installed = (QAccessible::installFactory(&ReferenceTableFactory), true);
  Q_UNUSED(installed);
}

}  // namespace gpa
