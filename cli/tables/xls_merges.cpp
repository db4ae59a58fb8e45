/*
 * Collects the merged ranges of an .xls workbook by walking the records of its "Workbook" stream
 * with libgsf. Sheet records give the offset at which each sheet starts; a BOF record at one of
 * those offsets makes that sheet current, and merge records that follow are added to it. The
 * result is indexed by the order of the sheet records.
 */
#include "cli/tables/xls_merges.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <cstdint>
#include <memory>

#include "cli/tables/input_error.h"

namespace gpa::cli {
namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMergedCells = 0x00E5;

struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using Ref = std::unique_ptr<T, Unref>;

// Puts the little-endian bytes together by hand, whatever the host's byte order or the data's
// alignment: 09 08 gives 0x0809.
std::uint16_t Word(const guint8* data) {
  return static_cast<std::uint16_t>(data[0] | (data[1] << 8));
}

std::uint32_t Long(const guint8* data) {
  return Word(data) | (static_cast<std::uint32_t>(Word(data + 2)) << 16);
}

}  // namespace

// A file that cannot be opened, or has no such stream, yields an empty list instead of an error.
std::vector<std::vector<MergedRange>> XlsMerges(const std::string& path, const std::string& name) {
  std::vector<std::vector<MergedRange>> merges;
  Ref<GsfInput> file(gsf_input_stdio_new(path.c_str(), nullptr));
  if (!file) return merges;
  Ref<GsfInfile> compound(gsf_infile_msole_new(file.get(), nullptr));
  if (!compound) return merges;
  Ref<GsfInput> stream(gsf_infile_child_by_name(compound.get(), "Workbook"));
  if (!stream) return merges;

  std::vector<std::uint32_t> sheetStarts;  // each sheet's BOF, by sheet order
  std::size_t current = SIZE_MAX;          // the sheet whose records these are
  std::size_t total = 0;
  while (true) {
    // Taken before the header is read, because sheet offsets point at the start of the BOF record.
    const gsf_off_t at = gsf_input_tell(stream.get());
    const guint8* head = gsf_input_read(stream.get(), 4, nullptr);
    if (head == nullptr) break;
    const std::uint16_t type = Word(head);
    const std::uint16_t length = Word(head + 2);
    // For an empty record `head` merely serves as a non-null pointer; the length tests below keep
    // it from being read as data.
    const guint8* data = length > 0 ? gsf_input_read(stream.get(), length, nullptr) : head;
    if (data == nullptr) break;
    if (type == kBoundSheet && length >= 4) {
      sheetStarts.push_back(Long(data));
      merges.resize(sheetStarts.size());
    } else if (type == kBof) {
      // A BOF at no listed offset, such as the one opening the stream, leaves no sheet current, so
      // merges after it are ignored.
      current = SIZE_MAX;
      for (std::size_t i = 0; i < sheetStarts.size(); ++i) {
        if (sheetStarts[i] == static_cast<std::uint64_t>(at)) current = i;
      }
    } else if (type == kMergedCells && current != SIZE_MAX && length >= 2) {
      // The stated count is capped by what the record can hold: 18 bytes have room for (18 - 2) /
      // 8 = 2 ranges, even if the count says 100.
      const std::size_t count = std::min<std::size_t>(Word(data), (length - 2u) / 8u);
      total += count;
      // Counted over all sheets and tested before anything is stored, which bounds the memory
      // used.
      if (total > kMaxMergedRanges) {
        throw InputError(name, "more than " + std::to_string(kMaxMergedRanges) + " merged ranges");
      }
      for (std::size_t i = 0; i < count; ++i) {
        // The words 0, 2, 0, 1 become {1, 1, 3, 2}: 1-based, with the first row and column ahead
        // of the last ones.
        const guint8* range = data + 2 + i * 8;
        // Rows and columns are 0-based: first row, last row, first column, last column.
        merges[current].push_back(
            {Word(range) + 1, Word(range + 4) + 1, Word(range + 2) + 1, Word(range + 6) + 1});
      }
    }
  }
  return merges;
}

}  // namespace gpa::cli
