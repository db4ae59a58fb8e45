#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace gpa {

// One of the fifteen grade words of the five-level and two-level scales.
struct GradeWord {
  int position;                     // 1 to 15
  std::string_view text;            // UTF-8
  std::optional<float> gradePoint;  // none for a pass/fail word
};

// A band of the percentage scale: lowest <= score <= highest, or
// lowest <= score < highest for the band below 60. Bounds are float values.
struct GradeBand {
  float lowest;
  float highest;
  bool highestIncluded;
  float gradePoint;
};

// The words in the order they are compared (positions 1 to 15).
std::span<const GradeWord> GradeWords();
// The eleven bands, from below 60 up to 90-100.
std::span<const GradeBand> GradeBands();

// The position (1 to 15) of the word equal to the whole text, byte for byte
// (no trimming), or nothing.
std::optional<int> MatchGradeWord(std::string_view text);

// The word equal to the whole text, byte for byte, or null: MatchGradeWord,
// IsPassFailWord and GradePointOf in one look-up, for a caller that needs
// more than one of them.
const GradeWord* FindGradeWord(std::string_view text);

// True for 通过, 不通过, 过 and 不过.
bool IsPassFailWord(std::string_view text);

// The grade point of a grade text with its score (0 for a word): a word's own
// point (whatever the score), or the point of the band holding the score. A
// score in a gap between two bands (63.95) takes the band below it; a score
// below 0 or above 100 has none. A pass/fail word has no point of its own and
// counts as its score.
std::optional<float> GradePointOf(std::string_view text, float score);
// The same for a text already looked up: `word` is FindGradeWord's answer.
std::optional<float> GradePointOf(const GradeWord* word, float score);

// True when 0 <= score <= 100 (-0 included, NaN not).
inline bool InScoreRange(float score) {
  return score >= 0.0f && score <= 100.0f;
}

}  // namespace gpa
