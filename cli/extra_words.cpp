/*
 * Parses the `--word` options into a map and looks grade cells up in it. Both sides strip
 * surrounding blanks, so the stored key and the cell compare alike.
 */
#include "cli/extra_words.h"

#include "cli/blanks.h"
#include "engine/grade_scale.h"
#include "engine/number_text.h"

namespace gpa::cli {

std::optional<std::string> ExtraWords::Add(std::string_view option, char32_t decimalSeparator) {
  // The last '=' splits the option, so the text may contain one itself: "A=B=3" gives the text
  // "A=B" and the meaning "3".
  const std::size_t equals = option.rfind('=');
  if (equals == std::string_view::npos) return "--word takes TEXT=MEANING";
  const std::string_view text = WithoutBlanks(option.substr(0, equals));
  const std::string_view meaning = WithoutBlanks(option.substr(equals + 1));
  if (text.empty()) return "--word needs a text before '='";
  if (MatchGradeWord(text)) {
    return "--word " + std::string(text) + ": already a grade word of the scale";
  }
  WordMeaning word;
  if (meaning == "pass") {
    word.kind = WordMeaning::Kind::Pass;
  } else if (meaning == "skip") {
    word.kind = WordMeaning::Kind::Skip;
  } else {
    const ParsedNumber point = ParseNumberText(meaning, decimalSeparator);
    if (point.kind != NumberKind::Number || point.value < 0) {
      return "--word " + std::string(text) + "=" + std::string(meaning) +
             ": the meaning is pass, skip or a grade point of zero or more";
    }
    word.kind = WordMeaning::Kind::Point;
    word.point = point.value + 0.0f;  // -0 is 0
  }
  // Reached only after all checks, so a rejected option changes nothing; repeating a text replaces
  // its earlier meaning.
  words_[std::string(text)] = word;
  return std::nullopt;
}

const WordMeaning* ExtraWords::Find(std::string_view gradeText) const {
  if (words_.empty()) return nullptr;
  const auto found = words_.find(WithoutBlanks(gradeText));
  return found == words_.end() ? nullptr : &found->second;
}

}  // namespace gpa::cli
