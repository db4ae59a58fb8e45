#pragma once

#include <QAccessibleWidget>
#include <vector>

namespace gpa {

class ReferenceCellAccessible;
class ReferencePicture;

// The reference picture as the table it draws: thirteen body rows and three
// columns under their headings, each joined cell one cell that spans its rows,
// its texts in the words a student would hear ("100 到 90"). Its children are
// the heading cells, then the body cells, in reading order; each has its place
// on the screen, so that a screen reader's review reads the table by lines.
class ReferenceTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ReferenceTableAccessible(ReferencePicture* picture);
  ~ReferenceTableAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // The table: body rows only; the headings come as column headers.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // The heading cells above a column, the nearest first.
  QList<QAccessibleInterface*> headingsOf(int column) const;
  ReferencePicture* picture() const;

 private:
  std::vector<ReferenceCellAccessible*> cells_;  // in the order of the table's cells
  std::vector<QAccessible::Id> ids_;
};

// Registers, once, the reference picture as ReferenceTableAccessible.
void InstallReferenceTableAccessible();

}  // namespace gpa
