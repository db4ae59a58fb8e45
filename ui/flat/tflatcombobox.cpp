#include "ui/flat/tflatcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFontMetrics>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <algorithm>

#include "ui/flat/flatpaint.h"
#include "ui/flat/gbk.h"
#include "ui/flat/tcolor.h"
#include "ui/flat/tflatcombobox_accessible.h"

namespace gpa::flat {
namespace {

constexpr int kArrowWidth = 15;

// Places the text part and the narrow arrow part inside the one-pixel frame, and asks for a
// plain list (honouring the visible row count) with a thin frame.
class FlatComboStyle : public QProxyStyle {
 public:
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    if (control != CC_ComboBox) return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect r = option->rect;
    switch (sub) {
      case SC_ComboBoxArrow:
        return {r.right() - kArrowWidth, r.top() + 1, kArrowWidth, r.height() - 2};
      case SC_ComboBoxEditField:
        return {r.left() + 3, r.top() + 1, r.width() - 5 - kArrowWidth, r.height() - 2};
      case SC_ComboBoxFrame:
      case SC_ComboBoxListBoxPopup:
        return r;
      default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    switch (hint) {
      case SH_ComboBox_Popup:
        return 0;
      case SH_ComboBox_PopupFrameStyle:
        return QFrame::Box | QFrame::Plain;
      default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
  }
};

QStyle* SharedComboStyle() {
  static QPointer<FlatComboStyle> style;
  if (style == nullptr) {
    style = new FlatComboStyle;
    style->setParent(qApp);
  }
  return style;
}

// Stands on a new line edit while the box adopts it, so that Qt builds no default completer
// that the box would throw away at once; it never stays on any line edit.
QCompleter* CompleterStandIn() {
  static QPointer<QCompleter> completer;
  if (completer == nullptr) completer = new QCompleter(qApp);
  return completer;
}

}  // namespace

TFlatComboBox::TFlatComboBox(QWidget* parent) : TFlatComboBox(parent, nullptr) {}

TFlatComboBox::TFlatComboBox(QWidget* parent, const QFont& font) : TFlatComboBox(parent, &font) {}

TFlatComboBox::TFlatComboBox(QWidget* parent, const QFont* font)
    : QComboBox(parent),
      colorBorder_(QColor(colors::kFlatBorder)),
      colorArrow_(QColor(colors::kBlack)),
      colorArrowBackground_(QColor(colors::kFlatListArrowFace)) {
  InstallTFlatComboBoxAccessible();
  setStyle(SharedComboStyle());
  // Before the text part exists, which takes the box's font as it is made.
  if (font != nullptr) setFont(*font);
  // What setEditable(true) does, minus the default completer.
  auto* edit = new QLineEdit(this);
  // The box paints the ground under the text part; the text part lets it show through, so
  // that where its edges fall between device pixels it never covers the box's frame.
  QPalette editPalette = palette();
  editPalette.setColor(QPalette::Base, Qt::transparent);
  edit->setPalette(editPalette);
  edit->setCompleter(CompleterStandIn());
  setLineEdit(edit);
  setCompleter(nullptr);
  // Tab and click give the focus as before, the wheel does not (QComboBox asks for Qt::WheelFocus):
  // turning the wheel over a box the user is not in scrolls past it and changes nothing.
  setFocusPolicy(Qt::StrongFocus);
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  setInsertPolicy(QComboBox::NoInsert);
  edit->setFrame(false);
  limit_ = new GbkInputFilter(edit, this);

  // Finishing an edit or pressing Enter must not select an entry behind the user's back: only
  // completion and picks select entries.
  disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
  disconnect(edit, &QLineEdit::returnPressed, this, nullptr);

  connect(this, &QComboBox::activated, this, &TFlatComboBox::picked);
  connect(edit, &QLineEdit::textEdited, this, [this] {
    if (!typing_) selectNoEntryKeepingText();
  });
  view()->installEventFilter(this);
}

void TFlatComboBox::setColorBorder(const QColor& color) {
  colorBorder_ = color;
  update();
}

void TFlatComboBox::setColorArrow(const QColor& color) {
  colorArrow_ = color;
  update();
}

void TFlatComboBox::setColorArrowBackground(const QColor& color) {
  colorArrowBackground_ = color;
  update();
}

void TFlatComboBox::setMaxGbkBytes(int bytes) {
  limit_->setMaxBytes(bytes);
}

int TFlatComboBox::maxGbkBytes() const {
  return limit_->maxBytes();
}

QSize TFlatComboBox::sizeHint() const {
  return {145, QFontMetrics(font()).height() + 8};
}

QSize TFlatComboBox::minimumSizeHint() const {
  return {kArrowWidth + 12, QFontMetrics(font()).height() + 4};
}

void TFlatComboBox::keyPressEvent(QKeyEvent* event) {
  QLineEdit* edit = lineEdit();
  if (InsertsText(event)) {
    const QString before = edit->text();
    typing_ = true;
    QComboBox::keyPressEvent(event);
    typing_ = false;
    if (edit->text() != before) completeTypedText();
    return;
  }
  QComboBox::keyPressEvent(event);
  if (event->key() == Qt::Key_Backspace) selectNoEntryKeepingText();
}

void TFlatComboBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString before = lineEdit()->text();
  typing_ = true;
  QComboBox::inputMethodEvent(event);
  typing_ = false;
  if (lineEdit()->text() == before) return;
  if (event->commitString().isEmpty()) {
    selectNoEntryKeepingText();
  } else {
    completeTypedText();
  }
}

void TFlatComboBox::wheelEvent(QWheelEvent* event) {
  // Only the box holding the keyboard focus turns its entries by the wheel; elsewhere the wheel
  // goes on to the window, as over a native drop-down list.
  if (hasFocus()) {
    QComboBox::wheelEvent(event);
  } else {
    event->ignore();
  }
}

void TFlatComboBox::completeTypedText() {
  QLineEdit* edit = lineEdit();
  const QString typed = edit->text();
  int hit = -1;
  if (!typed.isEmpty()) {
    for (int i = 0; i < count() && hit < 0; ++i) {
      if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) hit = i;
    }
  }
  if (hit < 0) {
    selectNoEntryKeepingText();
    return;
  }
  const int previous = currentIndex();
  const QString entry = itemText(hit);
  if (hit != previous) setCurrentIndex(hit);
  if (edit->text() != entry) edit->setText(entry);
  edit->setSelection(static_cast<int>(typed.size()), static_cast<int>(entry.size() - typed.size()));
  if (hit != previous) emit picked();
}

void TFlatComboBox::selectNoEntryKeepingText() {
  if (currentIndex() < 0) return;
  QLineEdit* edit = lineEdit();
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  const int selectionStart = edit->selectionStart();
  const int selectionLength = static_cast<int>(edit->selectedText().size());
  // Dropping the selection would also empty the text; the text the user sees stays.
  const QSignalBlocker blocker(edit);
  setCurrentIndex(-1);
  if (edit->text() != text) edit->setText(text);
  if (selectionLength == 0) {
    edit->setCursorPosition(cursor);
  } else if (cursor == selectionStart) {
    edit->setSelection(selectionStart + selectionLength, -selectionLength);
  } else {
    edit->setSelection(selectionStart, selectionLength);
  }
}

void TFlatComboBox::moveListSelection(int row) {
  row = std::clamp(row, 0, count() - 1);
  if (row == view()->currentIndex().row() && row == currentIndex()) return;
  view()->setCurrentIndex(model()->index(row, modelColumn(), rootModelIndex()));
  setCurrentIndex(row);
  emit picked();
}

bool TFlatComboBox::eventFilter(QObject* watched, QEvent* event) {
  // In the open list the arrow keys move the selection itself, as in the closed box, and every
  // move is a pick.
  if (watched == view() && event->type() == QEvent::KeyPress && count() > 0) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
      const int row = view()->currentIndex().isValid() ? view()->currentIndex().row() : -1;
      const int page = std::max(1, maxVisibleItems() - 1);
      switch (key->key()) {
        case Qt::Key_Up:
          moveListSelection(row < 0 ? 0 : row - 1);
          return true;
        case Qt::Key_Down:
          moveListSelection(row + 1);
          return true;
        case Qt::Key_PageUp:
          moveListSelection(row - page);
          return true;
        case Qt::Key_PageDown:
          moveListSelection(row < 0 ? page - 1 : row + page);
          return true;
        case Qt::Key_Home:
          moveListSelection(0);
          return true;
        case Qt::Key_End:
          moveListSelection(count() - 1);
          return true;
        default:
          break;
      }
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void TFlatComboBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));

  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect arrow =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
  painter.fillRect(arrow, colorArrowBackground_);
  PaintLine(painter, QPoint(arrow.left() - 1, arrow.top()),
            QPoint(arrow.left() - 1, arrow.bottom()), colorBorder_);
  PaintFrame(painter, rect(), colorBorder_, colorBorder_);

  const QColor mark =
      isEnabled() ? colorArrow_ : palette().color(QPalette::Disabled, QPalette::Text);
  const QPoint c = arrow.center();
  const QPoint triangle[] = {{c.x() - 3, c.y() - 1}, {c.x() + 3, c.y() - 1}, {c.x(), c.y() + 2}};
  painter.setPen(mark);
  painter.setBrush(mark);
  painter.drawPolygon(triangle, 3);
}

}  // namespace gpa::flat
