#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gpa::cli {

// What a grade word named for one run means.
struct WordMeaning {
  enum class Kind { Point, Pass, Skip };
  Kind kind = Kind::Skip;
  float point = 0;  // the grade point of a Point word
};

// Grade words beyond the scale's fifteen, such as 缓考 or 合格: a grade
// point, a pass/fail word like 通过 (in neither sum, its credit still read),
// or a word whose row is no course at all. A cell matches a word without the
// blanks around it.
class ExtraWords {
 public:
  // Reads "TEXT=MEANING" (MEANING: pass, skip or a grade point of zero or
  // more, read with the decimal separator of the run); an error text when it
  // does not fit. The scale's own words cannot be renamed.
  std::optional<std::string> Add(std::string_view option, char32_t decimalSeparator);

  const WordMeaning* Find(std::string_view gradeText) const;
  bool Empty() const { return words_.empty(); }

 private:
  std::map<std::string, WordMeaning, std::less<>> words_;
};

}  // namespace gpa::cli
