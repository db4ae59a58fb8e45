// Runs any bytes through the HTML table reader as a page saved under any name
// would reach it. Each table either gives rows or stops with an InputError
// naming the file; rows go forward, hold some text, and are UTF-8.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "html_reader.h"
#include "input_error.h"
#include "sheet_grid.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("page", 0);
  Require(fd >= 0, "a memory file");
  Require(write(fd, data, size) == static_cast<ssize_t>(size), "the input written");
  lseek(fd, 0, SEEK_SET);
  try {
    const auto page = gpa::cli::OpenHtml(fd, {}, "page.xls", {});
    for (std::size_t i = 0; i < page->Count(); ++i) {
      const auto table = page->Open(i);
      gpa::cli::Record record;
      std::int64_t lastLine = 0;
      while (table->Next(record)) {
        Require(record.line > lastLine, "rows go forward");
        lastLine = record.line;
        Require(record.cells.size() <= gpa::cli::kMaxColumns, "no more cells than a sheet has");
        Require(std::ranges::any_of(record.cells, [](auto c) { return !c.empty(); }),
                "a row has some text");
        for (std::string_view cell : record.cells) Require(ValidUtf8(cell), "cells are UTF-8");
      }
    }
  } catch (const gpa::cli::InputError& error) {
    Require(error.File().starts_with("page.xls"), "the error names the file");
  }
  close(fd);
  return 0;
}
