#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "ui/flat/pause_clock.h"

class QWidget;

namespace gpa::flat {

class FlatHintWindow;

// The program-wide hint pop-up: while it exists, resting the pointer on a control whose hint is
// switched on (or inside one) shows that hint beside the pointer, and Qt's own tool tips stay
// quiet. The newest TFlatHint is the one in charge.
class TFlatHint : public QObject {
  Q_OBJECT
  Q_PROPERTY(QColor ColorBackground READ colorBackground WRITE setColorBackground)
  Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)
  Q_PROPERTY(QColor ColorArrowBackground READ colorArrowBackground WRITE setColorArrowBackground)
  Q_PROPERTY(QColor ColorArrow READ colorArrow WRITE setColorArrow)
  Q_PROPERTY(int MaxHintWidth READ maxHintWidth WRITE setMaxHintWidth)
  Q_PROPERTY(QFont Font READ font WRITE setFont)

 public:
  static constexpr int kHintPause = 500;       // rest before a hint shows
  static constexpr int kHintShortPause = 25;   // moving on while a hint shows
  static constexpr int kHintHidePause = 5000;  // a shown hint hides after this
  static constexpr int kDefaultMaxHintWidth = 200;

  // The pauses run on `clock`: the event loop's timers unless a test drives them.
  explicit TFlatHint(QObject* owner, PauseClock& clock = EventLoopClock());
  ~TFlatHint() override;

  QColor colorBackground() const { return colorBackground_; }
  void setColorBackground(const QColor& color);
  QColor colorBorder() const { return colorBorder_; }
  void setColorBorder(const QColor& color);
  QColor colorArrowBackground() const { return colorArrowBackground_; }
  void setColorArrowBackground(const QColor& color);
  QColor colorArrow() const { return colorArrow_; }
  void setColorArrow(const QColor& color);
  int maxHintWidth() const { return maxHintWidth_; }
  void setMaxHintWidth(int width);
  QFont font() const { return font_; }
  void setFont(const QFont& font);

  // A widget's hint text and its ShowHint switch (off unless switched on).
  static void SetHint(QWidget* widget, const QString& hint);
  static QString Hint(const QWidget* widget);
  static void SetShowHint(QWidget* widget, bool show);
  static bool ShowHint(const QWidget* widget);

  // The hint control for the pointer resting on `w`: `w` or the nearest enclosing control (in
  // the same window) whose hint is switched on; nullptr if none, or if `w` is disabled.
  static QWidget* HintControlAt(QWidget* w);
  // The text shown for the pointer resting on `w`: the hint control's hint or, if that is empty,
  // the nearest enclosing control's non-empty hint; empty when no hint shows.
  static QString HintTextFor(QWidget* w);

  // The pop-up window (objectName "FlatHintWindow"), hidden while no hint shows.
  QWidget* popup() const;
  // The text the pop-up shows (or last showed).
  QString popupText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void settle();
  void cancel();
  void showNow();
  void hideNow();
  // Where the pointer was last seen, in screen coordinates.
  QPoint pointer() const;

  QColor colorBackground_;
  QColor colorBorder_;
  QColor colorArrowBackground_;
  QColor colorArrow_;
  int maxHintWidth_ = kDefaultMaxHintWidth;
  QFont font_;

  FlatHintWindow* window_ = nullptr;
  std::unique_ptr<Pause> showPause_;
  std::unique_ptr<Pause> hidePause_;
  std::unique_ptr<Pause> settlePause_;
  QPointer<QWidget> under_;
  QPointer<QWidget> hintControl_;
  // The position of the last pointer event: some platforms (Wayland) report the
  // pointer to QCursor only after it has moved, not when it rests where it entered.
  std::optional<QPoint> pointerSeen_;
};

}  // namespace gpa::flat
