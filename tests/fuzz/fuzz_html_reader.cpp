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

#include "cli/tables/html_reader.h"
#include "cli/tables/input_error.h"
#include "cli/tables/sheet_grid.h"
#include "cli/tables/utf8.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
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
        for (std::string_view cell : record.cells)
          Require(gpa::cli::IsUtf8(cell), "cells are UTF-8");
      }
    }
  } catch (const gpa::cli::InputError& error) {
    Require(error.File().starts_with("page.xls"), "the error names the file");
  }
  close(fd);
  return 0;
}
