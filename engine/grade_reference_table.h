#pragma once

#include <span>
#include <string_view>

namespace gpa {

// The table that relates scores and grade words to grade points, as the
// reference window draws it: three columns under a two-row heading, then
// thirteen body rows. Rows are numbered from 0 (heading rows 0 and 1, body
// rows 2 to 14); columns from 0 (百分制, 五级制、两级制, 绩点).
inline constexpr int kReferenceColumns = 3;
inline constexpr int kReferenceHeadingRows = 2;
inline constexpr int kReferenceBodyRows = 13;

enum class ReferenceCellStyle {
  Title,   // 成 绩 and 绩点: brush-style lettering
  Scale,   // 百分制 and 五级制、两级制
  Number,  // score ranges and grade points
  Word,    // grade words and the note of the pass/fail rows
};

// One cell of the table, possibly joined over several rows or columns. An
// empty text is a joined cell left blank. Lines of a text are split by '\n'.
struct ReferenceCell {
  int firstRow;
  int lastRow;
  int firstColumn;
  int lastColumn;
  std::string_view text;
  ReferenceCellStyle style;
};

// Every cell of the table, each grid position covered exactly once, in
// reading order (top to bottom, then left to right).
std::span<const ReferenceCell> GradeReferenceTable();

}  // namespace gpa
