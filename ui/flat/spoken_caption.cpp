/*
 * Derives two things from a caption: its accelerator letter, through Qt's own mnemonic parser, and
 * its spoken form. The latter drops the suffix, then the marks, then the spacing blanks.
 */
#include "ui/flat/spoken_caption.h"

#include <QKeySequence>

namespace gpa::flat {

namespace {

bool IsAscii(QChar c) {
  return c.unicode() < 0x80;
}

}  // namespace

QChar AcceleratorLetter(const QString& caption) {
  const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
  if (mnemonic.isEmpty()) return {};
  return QChar(static_cast<char16_t>(mnemonic[0].key()));
}

QString SpokenCaption(const QString& caption) {
  QString text = caption;
  // "(&X)" after the words names only the accelerator, which is read apart.
  const QChar letter = AcceleratorLetter(caption);
  if (!letter.isNull() &&
      text.endsWith(QStringLiteral("(&") + letter + u')', Qt::CaseInsensitive)) {
    // Four characters go: "(", "&", the letter and ")".
    text.chop(4);
  }
  QString unmarked;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the mark and keeps what follows it; a lone "&" at the very end stays.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    unmarked += text[i];
  }
  unmarked = unmarked.simplified();
  QString spoken;
  for (qsizetype i = 0; i < unmarked.size(); ++i) {
    // Runs of blanks are single by now, so one neighbour on each side decides.
    const bool spacer = unmarked[i] == u' ' && i > 0 && !IsAscii(unmarked[i - 1]) &&
                        i + 1 < unmarked.size() && !IsAscii(unmarked[i + 1]);
    if (!spacer) spoken += unmarked[i];
  }
  return spoken;
}

}  // namespace gpa::flat
