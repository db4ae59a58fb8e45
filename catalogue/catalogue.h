#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The department's subjects, the credit each subject code gives, the credit
// choices and the dated semester preset: constant data, UTF-8 texts.
namespace gpa {

// The number of entries of the subject list: 65.
int EntryCount();

// The text of the entry at a position of the subject list, 1 to 65, exactly as
// shown (blank separators and trailing blanks kept); other positions give "".
std::string_view EntryText(int position);

// The subject code a selection carries: positions 1 to 11 give 1 to 11,
// positions 12 to 65 give the position plus one (no position gives 12); no
// selection, or a position outside 1 to 65, gives 0.
std::int32_t SubjectCodeOfSelection(std::optional<int> position);

// The credit text of any subject code: "1" to "5", or "" for 0, negative codes,
// codes above 60 and the codes without a credit.
std::string_view CreditTextOfCode(std::int32_t code);

// The twelve choices of every credit box, in order; the last one is "".
std::span<const std::string_view> CreditChoices();

// A course row that the sheet receives at creation in the preset period.
struct PresetRow {
  int row;
  std::string_view course;
  std::int32_t code;
};

// The seven preset rows when the date lies in January to May 2003 (the day
// does not matter), and no rows for any other date.
std::span<const PresetRow> SemesterPreset(int year, int month, int day);

}  // namespace gpa
