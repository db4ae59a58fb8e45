#pragma once

#include <QString>
#include <QStringList>

namespace gpa::transcript {

// The command line's choices as a student sets them in the window, in the
// command line's own spelling: words "缓考=skip 合格=pass", filters
// "课程性质=必修", an attempt rule "all|first|best|last" and a retake cap score.
struct TranscriptChoices {
  QString words;   // --word entries, separated by blanks or semicolons
  QString only;    // --only entries, separated by semicolons
  QString except;  // --except entries, separated by semicolons
  QString attempts = QStringLiteral("all");
  QString retakeCap;  // empty: no cap
  QString student;    // the student shown when a table holds several; empty: the first

  // The calc arguments these choices stand for, before the file.
  QStringList Arguments() const;
};

// The choices remembered for the user; the defaults the first time.
TranscriptChoices LoadChoices();
void SaveChoices(const TranscriptChoices& choices);

}  // namespace gpa::transcript
