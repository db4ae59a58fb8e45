// What must hold of the catalogue whatever its entries: each entry's code is its own, only
// entries' codes carry a credit, a separator carries none, and a looked-up credit is one the
// credit boxes offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <string_view>

#include "catalogue/catalogue.h"

namespace gpa {
namespace {

std::set<std::int32_t> EntryCodes() {
  std::set<std::int32_t> codes;
  for (int position = 1; position <= EntryCount(); ++position) {
    codes.insert(SubjectCodeOfSelection(position));
  }
  return codes;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

TEST(CatalogueInvariants, EveryEntryHasACodeOfItsOwn) {
  const std::set<std::int32_t> codes = EntryCodes();
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(EntryCount()));
  // Code 0 means "no subject" to the sheet.
  EXPECT_FALSE(codes.contains(0));
}

TEST(CatalogueInvariants, OnlyEntriesCodesCarryACredit) {
  const std::set<std::int32_t> codes = EntryCodes();
  const auto check = [&codes](std::int32_t code) {
    if (!CreditTextOfCode(code).empty()) {
      EXPECT_TRUE(codes.contains(code)) << "code " << code << " has a credit but no entry";
    }
  };
  for (std::int32_t code = -1000; code <= 1000; ++code) check(code);
  for (std::int32_t code : {INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX}) check(code);
}

TEST(CatalogueInvariants, BlankEntriesCarryNoCredit) {
  int blanks = 0;
  for (int position = 1; position <= EntryCount(); ++position) {
    if (!IsBlank(EntryText(position))) continue;
    ++blanks;
    EXPECT_EQ(CreditTextOfCode(SubjectCodeOfSelection(position)), "")
        << "blank entry at position " << position;
  }
  // The list has separators at all, so the check above checked something.
  EXPECT_GT(blanks, 0);
}

TEST(CatalogueInvariants, EveryCreditIsACreditChoice) {
  const auto choices = CreditChoices();
  for (int position = 1; position <= EntryCount(); ++position) {
    const std::string_view credit = CreditTextOfCode(SubjectCodeOfSelection(position));
    if (credit.empty()) continue;
    EXPECT_NE(std::ranges::find(choices, credit), choices.end())
        << "credit " << credit << " of position " << position << " is no credit box choice";
  }
}

}  // namespace
}  // namespace gpa
