#pragma once

#include <QAbstractButton>

namespace gpa {

// A one-line text link: drawn left-aligned on its parent's background, a
// pointing hand over it, clicked() on a left click. It never takes the focus.
class LinkLabel : public QAbstractButton {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gpa
