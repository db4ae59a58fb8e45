/*
 * Judges one row's grade and credit texts, or a grade text alone, and reports faults as values
 * instead of throwing. Both entry points get the encoded separator from a per-thread cache and
 * share the skip-word test and the grade reading, which leaves the score range to its callers. The
 * row path adds the credit, whose checks fall between the grade's reading and the range test.
 */
#include "cli/row_verdict.h"

#include "engine/encoded_separator.h"
#include "engine/grade_scale.h"
#include "engine/number_text.h"

namespace gpa::cli {
namespace {

RowVerdict Faulty(SheetFault fault) {
  return {RowStatus::Fault, fault, 0, std::nullopt};
}

// A grade's reading: its score and point, whether it passes only, or its fault.
struct GradeReading {
  // When set, the other fields keep their defaults.
  std::optional<SheetFault> fault;
  bool passOnly = false;
  // True when the text was read as a number; score is then set but may lie outside the scale.
  // Words leave it false.
  bool number = false;
  float score = 0;
  std::optional<float> point;
};

// The separator as the number reading takes it, encoded once for each thread
// rather than for every text.
const EncodedSeparator& Encoded(char32_t separator) {
  // Both variables start at the point and must change together, or a later call would get the
  // wrong encoding. The returned reference shows the new separator once this thread asks for
  // another.
  thread_local char32_t encodedFor = U'.';
  thread_local EncodedSeparator encoded(U'.');
  if (separator != encodedFor) {
    encoded = EncodedSeparator(separator);
    encodedFor = separator;
  }
  return encoded;
}

// The run's extra word for a grade; most runs name none.
const WordMeaning* ExtraWord(std::string_view grade, const ExtraWords& words) {
  return words.Empty() ? nullptr : words.Find(grade);
}

GradeReading ReadGrade(std::string_view grade, const ExtraWords& words,
                       const EncodedSeparator& separator) {
  GradeReading reading;
  if (const GradeWord* scaleWord = FindGradeWord(grade)) {
    reading.passOnly = !scaleWord->gradePoint;
    if (!reading.passOnly) reading.point = scaleWord->gradePoint;
    return reading;
  }
  if (const WordMeaning* word = ExtraWord(grade, words)) {
    reading.passOnly = word->kind == WordMeaning::Kind::Pass;
    if (word->kind == WordMeaning::Kind::Point) reading.point = word->point;
    return reading;
  }
  const ParsedNumber number = ParseNumberText(grade, separator);
  if (number.kind == NumberKind::NotANumber) reading.fault = SheetFault::IllegalGrade;
  if (number.kind == NumberKind::TooLarge) reading.fault = SheetFault::Overflow;
  if (reading.fault) return reading;
  reading.number = true;
  reading.score = number.value;
  reading.point = GradePointOf(nullptr, number.value);  // no word of the scale
  return reading;
}

bool IsSkipWord(std::string_view grade, const ExtraWords& words) {
  const WordMeaning* word = ExtraWord(grade, words);
  // A word the scale knows is not skipped, even when the run names it as one to skip.
  return word != nullptr && word->kind == WordMeaning::Kind::Skip && !MatchGradeWord(grade);
}

RowVerdict JudgeTexts(std::string_view grade, std::string_view credit, const ExtraWords& words,
                      const EncodedSeparator& separator) {
  // Tested before the credit is looked at, so a skipped row may have an empty or unreadable
  // credit.
  if (!grade.empty() && IsSkipWord(grade, words)) return {RowStatus::SkippedWord, {}, 0, {}};
  if (grade.empty() && credit.empty()) return {};
  if (grade.empty() || credit.empty()) return Faulty(SheetFault::HalfFilledRow);

  const GradeReading reading = ReadGrade(grade, words, separator);
  if (reading.fault) return Faulty(*reading.fault);
  const ParsedNumber creditNumber = ParseNumberText(credit, separator);
  if (creditNumber.kind == NumberKind::TooLarge) return Faulty(SheetFault::Overflow);
  // A credit below zero is refused as the window refuses it; -0 is zero.
  if (creditNumber.kind == NumberKind::NotANumber || creditNumber.value < 0) {
    return Faulty(SheetFault::IllegalCredit);
  }
  // Comes after the credit checks: a pass word with credit "-1" is an IllegalCredit fault, not
  // PassFail.
  if (reading.passOnly) return {RowStatus::PassFail, {}, 0, {}};
  if (reading.number && !InScoreRange(reading.score)) return Faulty(SheetFault::ScoreOutOfRange);
  // A reading without a point still counts: credit 3 enters with grade point 0.
  return {RowStatus::Counted, {}, creditNumber.value, reading.point.value_or(0)};
}

}  // namespace

RowVerdict JudgeRow(std::string_view grade, std::string_view credit, const ExtraWords& words,
                    char32_t decimalSeparator) {
  RowVerdict verdict = JudgeTexts(grade, credit, words, Encoded(decimalSeparator));
  // Set whatever the status; a text of blanks is not empty here.
  verdict.emptyGrade = grade.empty();
  verdict.emptyCredit = credit.empty();
  return verdict;
}

std::optional<float> GradePointOfText(std::string_view grade, const ExtraWords& words,
                                      char32_t decimalSeparator) {
  if (IsSkipWord(grade, words)) return std::nullopt;
  const GradeReading reading = ReadGrade(grade, words, Encoded(decimalSeparator));
  if (reading.fault || reading.passOnly) return std::nullopt;
  // ReadGrade fills in a point before any range test, so it must be withheld here. Unlike in
  // JudgeTexts, a missing point stays missing and does not become 0.
  if (reading.number && !InScoreRange(reading.score)) return std::nullopt;
  return reading.point;
}

}  // namespace gpa::cli
