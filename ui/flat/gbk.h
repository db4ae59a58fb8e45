#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

class QKeyEvent;
class QLineEdit;

namespace gpa::flat {

// Bytes `text` takes in GBK: 1 for an ASCII character, 2 for a Chinese one; 0 for an empty text;
// -1 when some character of it has no GBK form (an emoji, say).
int GbkByteCount(QStringView text);

// The longest leading part of `text` that GBK can encode and that takes at most `budget` bytes
// (no bound when `budget` is negative). Never splits a surrogate pair.
QString GbkLeadingPartWithin(QStringView text, int budget);

// Opens this thread's converter anew under `charset` in place of GBK: how a test sees the fields
// on a system whose converter cannot be opened.
void ReopenGbkConverterAs(const char* charset);

// Whether a line edit takes the text of this key press as typed input (Ctrl and Ctrl+Shift
// chords type nothing; Alt chords do, so they are bounded too).
bool InsertsText(const QKeyEvent* event);

// Bounds what the user types or pastes into a line edit: text that would pass the byte limit
// is not taken, nor is a character GBK cannot encode. Of a paste, its first line is taken as far
// as it fits. Texts set by code (setText) are not filtered.
class GbkInputFilter : public QObject {
  Q_OBJECT

 public:
  // Watches `edit`, and also `keySource` when keys reach the edit through another widget (the
  // combo box that owns it). The filter is a child of `edit`.
  explicit GbkInputFilter(QLineEdit* edit, QObject* keySource = nullptr);

  // 0 means no byte limit (characters GBK cannot encode are still refused).
  void setMaxBytes(int bytes);
  int maxBytes() const { return maxBytes_; }

  // Whether `typed` may replace the current selection of the edit.
  bool accepts(QStringView typed) const;

  // Inserts the part of `text` that fits in place of the selection, as a user edit; returns
  // whether anything was inserted or the selection removed.
  bool insertFitting(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Bytes left for text replacing the selection; -1 when there is no limit.
  int budgetForInsert() const;
  // The same when `length` characters from `fromCaret` go too, as an input
  // method's commit may replace text before the caret.
  int budgetReplacing(qsizetype fromCaret, qsizetype length) const;
  void showContextMenu(const QPoint& globalPos);

  QLineEdit* edit_;
  int maxBytes_ = 0;
};

}  // namespace gpa::flat
