/*
 * Turns the choices typed in the window into calc arguments and keeps them in the application's
 * settings between runs. Loading and saving share one settings group and five keys, so a key
 * renamed on one side must be renamed on the other. The student is neither stored nor made an
 * argument.
 */
#include "ui/transcript/transcript_choices.h"

#include <QRegularExpression>
#include <QSettings>

namespace gpa::transcript {
namespace {

const QString kGroup = QStringLiteral("transcript");

// The option is repeated before each entry: "缓考=skip 合格=pass" becomes --word 缓考=skip --word
// 合格=pass. Doubled or trailing separators add nothing.
void AddEach(QStringList& arguments, const QString& option, const QString& entries,
             const QRegularExpression& separator) {
  for (const QString& entry : entries.split(separator, Qt::SkipEmptyParts)) {
    arguments << option << entry.trimmed();
  }
}

}  // namespace

QStringList TranscriptChoices::Arguments() const {
  QStringList arguments;
  AddEach(arguments, QStringLiteral("--word"), words,
          QRegularExpression(QStringLiteral("[\\s;；]+")));
  // Unlike the words, filters may hold blanks inside, so semicolons alone part them, half or full
  // width.
  const QRegularExpression semicolons(QStringLiteral("\\s*[;；]\\s*"));
  AddEach(arguments, QStringLiteral("--only"), only, semicolons);
  AddEach(arguments, QStringLiteral("--except"), except, semicolons);
  arguments << QStringLiteral("--attempts") << attempts;
  if (!retakeCap.trimmed().isEmpty()) {
    arguments << QStringLiteral("--retake-cap") << retakeCap.trimmed();
  }
  return arguments;
}

TranscriptChoices LoadChoices() {
  QSettings settings;
  settings.beginGroup(kGroup);
  TranscriptChoices choices;
  choices.words = settings.value(QStringLiteral("words")).toString();
  choices.only = settings.value(QStringLiteral("only")).toString();
  choices.except = settings.value(QStringLiteral("except")).toString();
  // With nothing stored, the struct's own initial rule stays in force.
  choices.attempts = settings.value(QStringLiteral("attempts"), choices.attempts).toString();
  choices.retakeCap = settings.value(QStringLiteral("retakeCap")).toString();
  return choices;
}

void SaveChoices(const TranscriptChoices& choices) {
  QSettings settings;
  settings.beginGroup(kGroup);
  settings.setValue(QStringLiteral("words"), choices.words);
  settings.setValue(QStringLiteral("only"), choices.only);
  settings.setValue(QStringLiteral("except"), choices.except);
  settings.setValue(QStringLiteral("attempts"), choices.attempts);
  settings.setValue(QStringLiteral("retakeCap"), choices.retakeCap);
}

}  // namespace gpa::transcript
