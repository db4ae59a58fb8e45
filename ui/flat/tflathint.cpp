/*
 * Watches the whole application's events to find the widget under the pointer, and shows its hint
 * in a separate pop-up window after a pause. Enter and Leave update under_ and start a zero-length
 * pause; settle() then picks the hint control and starts the show pause, showNow() fills and
 * places the pop-up, and the hide pause takes it down. A press, key, wheel turn or loss of
 * activation cancels all of this. Hint texts and switches live on the widgets as dynamic
 * properties, so a widget needs no special class to have one.
 */
#include "ui/flat/tflathint.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/flat/flatpaint.h"
#include "ui/flat/tcolor.h"

namespace gpa::flat {

namespace {

const char* const kHintProperty = "flatHint";
const char* const kShowHintProperty = "flatShowHint";

constexpr int kStripWidth = 12;  // the arrow strip beside the text
constexpr int kPaddingX = 4;     // blank between strip or frame and text
constexpr int kPaddingY = 2;
constexpr QPoint kOffset{10, 16};  // from the pointer's tip to the near corner

// A QPointer, so it turns null when the newest hint is destroyed. An older hint does not take over
// again then: its event filter stays idle.
QPointer<TFlatHint>& ActiveHint() {
  static QPointer<TFlatHint> active;
  return active;
}

}  // namespace

// The pop-up: a frame, the arrow strip on the pointer's side with an arrow pointing at the
// pointer, and the wrapped text on the background colour.
class FlatHintWindow : public QWidget {
  Q_OBJECT

 public:
  FlatHintWindow()
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                             Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("FlatHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    InstallAccessible();
  }

  // A tooltip to assistive technology (Qt would call a plain widget a blank area).
  static QAccessibleInterface* Factory(const QString& className, QObject* object);
  static void InstallAccessible() {
    static const bool installed = (QAccessible::installFactory(&Factory), true);
    Q_UNUSED(installed);
  }

  // showNow() fills this by position, so the order of the fields must match the order of the
  // values there.
  struct Look {
    QColor background, border, arrowBackground, arrow;
    QFont font;
    int maxWidth = TFlatHint::kDefaultMaxHintWidth;
  };

  QString text() const { return text_; }

  // Lays out `text` and places the pop-up beside `pointer`, inside the screen holding it.
  void showAt(const QString& text, const QPoint& pointer, const Look& look) {
    text_ = text;
    setAccessibleName(text);  // read as a tool tip
    look_ = look;
    setFont(look.font);
    // The text gets what the frame, strip and padding leave: a limit of 200 leaves 200 - 2 - 12 -
    // 8 = 178. layoutText() measures with font(), so setFont() must come first, and it sets
    // textHeight_, which the height below needs.
    const int textWidth = layoutText(look.maxWidth - 2 - kStripWidth - 2 * kPaddingX);
    const int w = 2 + kStripWidth + 2 * kPaddingX + textWidth;
    const int h = std::max(2 + 2 * kPaddingY + textHeight_, 2 + kStripWidth);

    // Used only when there is no screen at all; a pointer outside every screen falls back to the
    // primary one.
    QRect area(0, 0, 1 << 16, 1 << 16);
    if (QScreen* screen = QGuiApplication::screenAt(pointer))
      area = screen->availableGeometry();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
      area = primary->availableGeometry();
    // The pop-up flips to the other side when it would cross the screen's edge. With w = 122, a
    // pointer at x = 1900 and a right edge of 1919, 1900 + 10 + 121 = 2031 is too far, so x
    // becomes 1900 - 10 - 122 = 1768. Both flags are kept because painting needs them to place the
    // strip and arrow.
    leftOfPointer_ = pointer.x() + kOffset.x() + w - 1 > area.right();
    abovePointer_ = pointer.y() + kOffset.y() + h - 1 > area.bottom();
    const int x = leftOfPointer_ ? pointer.x() - kOffset.x() - w : pointer.x() + kOffset.x();
    const int y = abovePointer_ ? pointer.y() - kOffset.y() / 2 - h : pointer.y() + kOffset.y();
    // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids. A pop-up larger than the screen is thus pinned to its left or top edge.
    setGeometry(std::clamp(x, area.left(), std::max(area.left(), area.right() - w + 1)),
                std::clamp(y, area.top(), std::max(area.top(), area.bottom() - h + 1)), w, h);
    update();
    show();
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // The whole window is filled, so no device pixel is left between the fill and the frame.
    painter.fillRect(rect(), look_.background);
    const QRect strip =
        leftOfPointer_
            ? QRect(inner.right() - kStripWidth + 1, inner.top(), kStripWidth, inner.height())
            : QRect(inner.left(), inner.top(), kStripWidth, inner.height());
    painter.fillRect(strip, look_.arrowBackground);
    PaintFrame(painter, rect(), look_.border, look_.border);
    paintArrow(painter, strip);

    painter.setPen(palette().color(QPalette::WindowText));
    // With the strip on the left it covers x = 1 to 12 and the text starts at 17; with the strip
    // on the right the text starts at 5.
    const int textLeft = leftOfPointer_ ? inner.left() + kPaddingX : strip.right() + 1 + kPaddingX;
    layout_.draw(&painter, QPointF(textLeft, inner.top() + kPaddingY));
  }

 private:
  // Wraps the text at word boundaries (anywhere for a word too long) within `maxWidth`;
  // returns the width the text needs.
  int layoutText(int maxWidth) {
    QString shown = text_;
    // QTextLayout does not break lines at '\n', but it does at the line separator character.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout_.setText(shown);
    layout_.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    qreal widest = 0;
    qreal y = 0;
    layout_.beginLayout();
    // createLine() returns an invalid line once the text is used up, which ends the loop. The
    // finished layout is kept in layout_ for paintEvent() to draw.
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(maxWidth);
      line.setPosition(QPointF(0, y));
      y += line.height();
      widest = std::max(widest, line.naturalTextWidth());
    }
    layout_.endLayout();
    textHeight_ = static_cast<int>(std::ceil(y));
    // Rounded up so that a fraction of a pixel is not lost: 87.3 needs 88.
    return std::min(maxWidth, static_cast<int>(std::ceil(widest)));
  }

  // A small arrow in the strip's corner nearest the pointer, pointing towards it.
  void paintArrow(QPainter& painter, const QRect& strip) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the strip's corner nearest the pointer, and a negative scale mirrors the
    // one drawing for the other three corners. The + 1 is there because right() and bottom() name
    // the last pixel, not the edge beyond it.
    painter.translate(leftOfPointer_ ? strip.right() + 1 : strip.left(),
                      abovePointer_ ? strip.bottom() + 1 : strip.top());
    painter.scale(leftOfPointer_ ? -1 : 1, abovePointer_ ? -1 : 1);
    // Drawn for the pointer up and to the left: head at (2, 2), shaft to the lower right.
    QPainterPath head;
    head.moveTo(2, 2);
    head.lineTo(8, 2);
    head.lineTo(2, 8);
    head.closeSubpath();
    painter.fillPath(head, look_.arrow);
    painter.setPen(QPen(look_.arrow, 1.6));
    painter.drawLine(QPointF(4, 4), QPointF(9.5, 9.5));
    painter.restore();
  }

  QString text_;
  Look look_;
  QTextLayout layout_;
  int textHeight_ = 0;
  bool leftOfPointer_ = false;
  bool abovePointer_ = false;
};

QAccessibleInterface* FlatHintWindow::Factory(const QString& className, QObject* object) {
  // An exact class name match is what makes the cast below valid; other classes are left to other
  // factories.
  if (className != QLatin1String(staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::ToolTip);
}

TFlatHint::TFlatHint(QObject* owner, PauseClock& clock)
    : QObject(owner),
      colorBackground_(QColor(colors::kWhite)),
      colorBorder_(QColor(colors::kBlack)),
      colorArrowBackground_(QColor(colors::kFlatHintArrowFace)),
      colorArrow_(QColor(colors::kBlack)),
      window_(new FlatHintWindow),
      showPause_(clock.makePause([this] { showNow(); })),
      hidePause_(clock.makePause([this] { hideNow(); })),
      settlePause_(clock.makePause([this] { settle(); })) {
  font_ = QFont(QStringLiteral("MS Sans Serif"));
  font_.setPixelSize(12);
  ActiveHint() = this;
  // Installed on the application object, the filter sees events before the widgets they are meant
  // for.
  qApp->installEventFilter(this);
}

TFlatHint::~TFlatHint() {
  // The pop-up is a top-level window without a parent, so nothing else deletes it.
  delete window_;
}

// The look setters only store their value. showNow() copies them into the pop-up, so a hint
// already on screen keeps its look until the next one shows.
void TFlatHint::setColorBackground(const QColor& color) {
  colorBackground_ = color;
}
void TFlatHint::setColorBorder(const QColor& color) {
  colorBorder_ = color;
}
void TFlatHint::setColorArrowBackground(const QColor& color) {
  colorArrowBackground_ = color;
}
void TFlatHint::setColorArrow(const QColor& color) {
  colorArrow_ = color;
}
void TFlatHint::setMaxHintWidth(int width) {
  maxHintWidth_ = width;
}
void TFlatHint::setFont(const QFont& font) {
  font_ = font;
}

void TFlatHint::SetHint(QWidget* widget, const QString& hint) {
  widget->setProperty(kHintProperty, hint);
}

QString TFlatHint::Hint(const QWidget* widget) {
  return widget->property(kHintProperty).toString();
}

void TFlatHint::SetShowHint(QWidget* widget, bool show) {
  widget->setProperty(kShowHintProperty, show);
}

bool TFlatHint::ShowHint(const QWidget* widget) {
  // A property that was never set reads as an invalid QVariant, which converts to false; in Hint()
  // it gives an empty text.
  return widget->property(kShowHintProperty).toBool();
}

QWidget* TFlatHint::HintControlAt(QWidget* w) {
  // A disabled control takes no pointer events, so it raises no hint.
  if (w == nullptr || !w->isEnabled()) return nullptr;
  for (QWidget* c = w; c != nullptr; c = c->parentWidget()) {
    // The window itself is tested before the walk stops, so a dialog can carry a hint but does not
    // take one from the window that owns it.
    if (ShowHint(c)) return c;
    if (c->isWindow()) break;
  }
  return nullptr;
}

QString TFlatHint::HintTextFor(QWidget* w) {
  // Starts at the control whose switch is on, but the enclosing controls need only a text: their
  // own switch is not asked.
  for (QWidget* c = HintControlAt(w); c != nullptr; c = c->parentWidget()) {
    const QString hint = Hint(c);
    if (!hint.isEmpty()) return hint;
    if (c->isWindow()) break;
  }
  return {};
}

QWidget* TFlatHint::popup() const {
  return window_;
}

QString TFlatHint::popupText() const {
  return window_->text();
}

bool TFlatHint::eventFilter(QObject* watched, QEvent* event) {
  if (ActiveHint() != this) return false;
  switch (event->type()) {
    case QEvent::ToolTip:
      return true;  // Qt's own tool tips stay quiet
    case QEvent::MouseMove:
      pointerSeen_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      break;
    case QEvent::Enter:
      if (const auto* enter = dynamic_cast<QEnterEvent*>(event)) {
        pointerSeen_ = enter->globalPosition().toPoint();
      }
      // The pop-up itself is ignored, or showing it could replace the control it belongs to.
      if (watched->isWidgetType() && watched != window_) {
        under_ = static_cast<QWidget*>(watched);
        settlePause_->start(0);
      }
      break;
    case QEvent::Leave:
      if (watched->isWidgetType() && watched == under_) {
        auto* left = static_cast<QWidget*>(watched);
        // Going from a child back to its parent brings no new Enter for the parent, which the
        // pointer never left, so the parent is taken over here. Leaving a window leaves nothing
        // under the pointer.
        under_ = left->isWindow() ? nullptr : left->parentWidget();
        settlePause_->start(0);
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::ApplicationDeactivate:
      cancel();
      break;
    default:
      break;
  }
  return false;
}

// Runs once the Enter and Leave events of one pointer move have all arrived.
void TFlatHint::settle() {
  QWidget* control = HintControlAt(under_);
  if (control != nullptr && HintTextFor(control).isEmpty()) control = nullptr;
  // The same control changes nothing, so a hint that timed out does not return while the pointer
  // wanders among that control's children.
  if (control == hintControl_) return;
  // Read before hideNow() makes it false. It selects the 25 ms pause over the 500 ms one when
  // moving from a visible hint to another control.
  const bool wasShowing = window_->isVisible();
  hideNow();
  showPause_->stop();
  hintControl_ = control;
  if (control != nullptr) showPause_->start(wasShowing ? kHintShortPause : kHintPause);
}

void TFlatHint::cancel() {
  showPause_->stop();
  hideNow();
  // Forgetting the control lets a later Enter or Leave start a hint for it again; otherwise
  // settle() would see no change.
  hintControl_ = nullptr;
}

void TFlatHint::showNow() {
  // During the pause the control may have been destroyed, which nulls the QPointer, or hidden. The
  // text is also fetched afresh, since it may have changed meanwhile.
  if (hintControl_ == nullptr || !hintControl_->isVisible()) return;
  const QString text = HintTextFor(hintControl_);
  if (text.isEmpty()) return;
  window_->showAt(
      text, pointer(),
      {colorBackground_, colorBorder_, colorArrowBackground_, colorArrow_, font_, maxHintWidth_});
  hidePause_->start(kHintHidePause);
}

QPoint TFlatHint::pointer() const {
  return pointerSeen_.value_or(QCursor::pos());
}

void TFlatHint::hideNow() {
  // Stopping the pause keeps an earlier hint's timeout from closing a later hint too soon.
  hidePause_->stop();
  window_->hide();
}

}  // namespace gpa::flat

#include "tflathint.moc"
