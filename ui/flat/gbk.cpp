#include "ui/flat/gbk.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/iconv_converter.h"

namespace gpa::flat {
namespace {

// glibc's GBK converter (it includes the euro sign at 0x80, as code page 936 does). One
// converter per thread, opened on first use.
thread_local std::optional<encoding::IconvConverter> encoder;

// Bytes of `text` in GBK, or -1 when it holds a character without a GBK form.
int EncodedBytes(QStringView text) {
  if (!encoder) encoder.emplace("GBK", "UTF-8");
  encoder->Reset();
  const QByteArray utf8 = text.toUtf8();
  std::string gbk;
  std::size_t consumed = 0;
  const auto stop =
      encoder->Convert(std::string_view(utf8.constData(), utf8.size()), gbk, consumed);
  return stop == encoding::IconvConverter::Stop::Done ? static_cast<int>(gbk.size()) : -1;
}

// The length of the character starting at `i` (two for a surrogate pair).
qsizetype CharLength(QStringView text, qsizetype i) {
  return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// Bytes of a text already in the field: a character GBK cannot encode (only code can put one
// there) counts as the one byte of its '?' stand-in.
int HeldBytes(QStringView text) {
  const int whole = GbkByteCount(text);
  if (whole >= 0) return whole;
  int total = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = CharLength(text, i);
    const int bytes = GbkByteCount(text.sliced(i, n));
    total += bytes < 0 ? 1 : bytes;
    i += n;
  }
  return total;
}

// A single-line field takes a pasted text up to its first line break.
QString FirstLine(const QString& text) {
  const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  return end < 0 ? text : text.left(end);
}

}  // namespace

void ReopenGbkConverterAs(const char* charset) {
  encoder.emplace(charset, "UTF-8");
}

bool InsertsText(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty() || text[0].category() == QChar::Other_Control) return false;
  const Qt::KeyboardModifiers mods = event->modifiers();
  return mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier);
}

int GbkByteCount(QStringView text) {
  if (text.isEmpty()) return 0;
  bool ascii = true;
  for (const QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
  return ascii ? static_cast<int>(text.size()) : EncodedBytes(text);
}

QString GbkLeadingPartWithin(QStringView text, int budget) {
  qsizetype taken = 0;
  int used = 0;
  while (taken < text.size()) {
    const qsizetype n = CharLength(text, taken);
    const int bytes = GbkByteCount(text.sliced(taken, n));
    if (bytes < 0 || (budget >= 0 && used + bytes > budget)) break;
    used += bytes;
    taken += n;
  }
  return text.first(taken).toString();
}

GbkInputFilter::GbkInputFilter(QLineEdit* edit, QObject* keySource) : QObject(edit), edit_(edit) {
  edit_->installEventFilter(this);
  if (keySource != nullptr && keySource != edit_) keySource->installEventFilter(this);
  // Dropped text would bypass the limit; like a classic edit control, the field takes no drops.
  edit_->setAcceptDrops(false);
}

void GbkInputFilter::setMaxBytes(int bytes) {
  maxBytes_ = bytes > 0 ? bytes : 0;
}

int GbkInputFilter::budgetReplacing(qsizetype fromCaret, qsizetype length) const {
  if (maxBytes_ == 0) return -1;
  // As the line edit applies an input: the selection goes first, then the
  // replaced range, counted from the caret.
  QString kept = edit_->text();
  qsizetype caret = edit_->cursorPosition();
  if (edit_->hasSelectedText()) {
    caret = edit_->selectionStart();
    kept.remove(caret, edit_->selectedText().size());
  }
  if (length > 0) {
    const qsizetype from = std::clamp<qsizetype>(caret + fromCaret, 0, kept.size());
    kept.remove(from, std::min<qsizetype>(length, kept.size() - from));
  }
  return std::max(0, maxBytes_ - HeldBytes(kept));
}

int GbkInputFilter::budgetForInsert() const {
  return budgetReplacing(0, 0);
}

bool GbkInputFilter::accepts(QStringView typed) const {
  const int bytes = GbkByteCount(typed);
  if (bytes < 0) return false;
  const int budget = budgetForInsert();
  return budget < 0 || bytes <= budget;
}

bool GbkInputFilter::insertFitting(const QString& text) {
  if (edit_->isReadOnly()) return false;
  const QString part = GbkLeadingPartWithin(FirstLine(text), budgetForInsert());
  if (part.isEmpty() && !edit_->hasSelectedText()) return false;
  edit_->insert(part);
  return true;
}

void GbkInputFilter::showContextMenu(const QPoint& globalPos) {
  QPointer<QMenu> menu = edit_->createStandardContextMenu();
  if (menu == nullptr) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The standard Paste entry would insert the whole clipboard; route it through the limit.
  // Qt 6.4 names no entry, but each caption ends in the untranslated shortcut.
  const QString pasteShortcut =
      QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QLatin1String("edit-paste") &&
        !action->text().endsWith(pasteShortcut)) {
      continue;
    }
    action->disconnect();
    connect(action, &QAction::triggered, this,
            [this] { insertFitting(QGuiApplication::clipboard()->text()); });
  }
  menu->popup(globalPos);
}

bool GbkInputFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Paste)) {
        insertFitting(QGuiApplication::clipboard()->text());
        return true;
      }
      if (edit_->isReadOnly() || !InsertsText(key)) return false;
      return !accepts(key->text());
    }
    case QEvent::InputMethod: {
      auto* input = static_cast<QInputMethodEvent*>(event);
      if (input->commitString().isEmpty()) return false;
      const QString part = GbkLeadingPartWithin(
          input->commitString(),
          budgetReplacing(input->replacementStart(), input->replacementLength()));
      if (part != input->commitString()) {
        input->setCommitString(part, input->replacementStart(), input->replacementLength());
      }
      return false;
    }
    case QEvent::ContextMenu:
      if (watched != edit_) return false;
      showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    case QEvent::MouseButtonRelease: {
      // The X11 selection paste of the middle button.
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (watched != edit_ || mouse->button() != Qt::MiddleButton) return false;
      if (QGuiApplication::clipboard()->supportsSelection()) {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        edit_->setCursorPosition(edit_->cursorPositionAt(mouse->position().toPoint()));
        insertFitting(text);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace gpa::flat
