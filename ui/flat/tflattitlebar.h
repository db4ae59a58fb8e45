#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace gpa::flat {

// The title strip of a borderless window: fills itself, draws its text centred
// in the colour of its window's activation state, and moves its window when its
// free part (not a child) is dragged with the left button: the move begins once
// the pointer has gone the platform's drag distance with the button held, and
// then follows the pointer from the press on, so a click never moves it.
class TFlatTitlebar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor TitlebarColor READ titlebarColor WRITE setTitlebarColor)
  Q_PROPERTY(QColor ActiveTextColor READ activeTextColor WRITE setActiveTextColor)
  Q_PROPERTY(QColor InactiveTextColor READ inactiveTextColor WRITE setInactiveTextColor)

 public:
  explicit TFlatTitlebar(QWidget* parent = nullptr);

  QColor titlebarColor() const { return titlebarColor_; }
  void setTitlebarColor(QColor color);
  QColor activeTextColor() const { return activeTextColor_; }
  void setActiveTextColor(QColor color);
  QColor inactiveTextColor() const { return inactiveTextColor_; }
  void setInactiveTextColor(QColor color);

  QString text() const { return text_; }
  // Drawn whole, blanks included, centred in the strip.
  void setText(const QString& text);

  // The colour the text is drawn in now, by the window's activation.
  QColor currentTextColor() const;

  // Whether a drag hands the move to the window system (startSystemMove), as a Wayland
  // compositor wants: it places windows itself and ignores a program's own moves. Off unless
  // switched on: the strip moves its window itself.
  bool systemMove() const { return systemMove_; }
  void setSystemMove(bool on) { systemMove_ = on; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor titlebarColor_;
  QColor activeTextColor_;
  QColor inactiveTextColor_;
  QString text_;
  bool systemMove_ = false;
  enum class Drag { None, Pressed, Moving };
  Drag drag_ = Drag::None;
  QPoint pressGlobal_;
  QPoint pressWindowPos_;
};

}  // namespace gpa::flat
