#include "engine/grade_scale.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/engine_internal.h"

namespace gpa {
namespace {

constexpr std::array<GradeWord, 15> kGradeWords = {{
    {1, "优秀", 4.0f},
    {2, "良好", 3.0f},
    {3, "中等", 2.0f},
    {4, "及格", 1.0f},
    {5, "不及格", 0.0f},
    {6, "优", 4.0f},
    {7, "良", 3.0f},
    {8, "中", 2.0f},
    {9, "及", 1.0f},
    {10, "不及", 0.0f},
    {11, "不", 0.0f},
    {12, "通过", std::nullopt},
    {13, "不通过", std::nullopt},
    {14, "过", std::nullopt},
    {15, "不过", std::nullopt},
}};

constexpr std::array<GradeBand, 11> kGradeBands = {{
    {0.0f, 60.0f, false, 0.0f},
    {60.0f, 63.9f, true, 1.0f},
    {64.0f, 65.9f, true, 1.5f},
    {66.0f, 67.9f, true, 1.7f},
    {68.0f, 71.9f, true, 2.0f},
    {72.0f, 74.9f, true, 2.3f},
    {75.0f, 77.9f, true, 2.7f},
    {78.0f, 81.9f, true, 3.0f},
    {82.0f, 84.9f, true, 3.3f},
    {85.0f, 89.9f, true, 3.7f},
    {90.0f, 100.0f, true, 4.0f},
}};

// The point of the band of each whole score from 0 to 100: the highest band
// that starts at or below it. A band starts at a whole number, so it starts at
// or below a score exactly when it starts at or below the score's whole part.
static_assert(std::ranges::all_of(kGradeBands, [](const GradeBand& b) {
  return b.lowest == static_cast<float>(static_cast<int>(b.lowest));
}));
constexpr std::array<float, 101> kPointOfWholeScore = [] {
  std::array<float, 101> points{};
  for (int whole = 0; whole <= 100; ++whole) {
    for (const GradeBand& band : kGradeBands) {
      if (band.lowest <= static_cast<float>(whole)) points[whole] = band.gradePoint;
    }
  }
  return points;
}();

// The words grouped by their length in bytes (every word is one to three
// Chinese characters of three bytes each), so that a text is compared only
// with the words of its own length.
template <std::size_t Size>
constexpr std::size_t kCountOfSize = std::ranges::count_if(kGradeWords, [](const GradeWord& w) {
  return w.text.size() == Size;
});
static_assert(kCountOfSize<3> + kCountOfSize<6> + kCountOfSize<9> == kGradeWords.size());

template <std::size_t Size>
constexpr std::array<const GradeWord*, kCountOfSize<Size>> kWordsOfSize = [] {
  std::array<const GradeWord*, kCountOfSize<Size>> words{};
  std::size_t n = 0;
  for (const GradeWord& word : kGradeWords) {
    if (word.text.size() == Size) words[n++] = &word;
  }
  return words;
}();

template <std::size_t Size>
const GradeWord* FindWordOfSize(std::string_view text) {
  for (const GradeWord* word : kWordsOfSize<Size>) {
    // A fixed length, so the compiler compares in place.
    if (std::memcmp(word->text.data(), text.data(), Size) == 0) return word;
  }
  return nullptr;
}

}  // namespace

const GradeWord* internal::FindChineseGradeWord(std::string_view text) {
  switch (text.size()) {
    case 3:
      return FindWordOfSize<3>(text);
    case 6:
      return FindWordOfSize<6>(text);
    case 9:
      return FindWordOfSize<9>(text);
    default:
      return nullptr;
  }
}

float internal::BandPointOf(float scoreInRange) {
  return kPointOfWholeScore[static_cast<std::size_t>(scoreInRange)];
}

std::span<const GradeWord> GradeWords() {
  return kGradeWords;
}
std::span<const GradeBand> GradeBands() {
  return kGradeBands;
}

const GradeWord* FindGradeWord(std::string_view text) {
  return internal::FindGradeWord(text);
}

std::optional<float> GradePointOf(const GradeWord* word, float score) {
  return internal::GradePointOf(word, score);
}

std::optional<int> MatchGradeWord(std::string_view text) {
  const GradeWord* word = internal::FindGradeWord(text);
  if (word == nullptr) return std::nullopt;
  return word->position;
}

bool IsPassFailWord(std::string_view text) {
  const GradeWord* word = internal::FindGradeWord(text);
  return word != nullptr && !word->gradePoint;
}

std::optional<float> GradePointOf(std::string_view text, float score) {
  return internal::GradePointOf(internal::FindGradeWord(text), score);
}

std::optional<float> internal::GradePointOf(const GradeWord* word, float score) {
  if (word == nullptr || !word->gradePoint) {
    // Numbers (and pass/fail words, which have no point of their own): a
    // score from 0 to 100 takes the highest band that starts at or below it,
    // which is the band that holds it or, in a gap (63.95), the band below.
    if (!InScoreRange(score)) return std::nullopt;
    return BandPointOf(score);
  }
  // A word with a point of its own counts as that point, whatever the score.
  return word->gradePoint;
}

}  // namespace gpa
