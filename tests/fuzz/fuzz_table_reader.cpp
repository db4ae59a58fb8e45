// Runs any bytes through the CSV/TSV reader, as a file would reach it. The
// reader either gives rows or stops with a placed InputError; never anything
// else. Rows are checked against what the bytes say: as many cells as the
// header, valid UTF-8, lines that only go forward, and for plain ASCII input
// without quotes or carriage returns, exactly the lines split at the
// delimiter.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tables/delimited_reader.h"
#include "cli/tables/input_error.h"
#include "cli/tables/utf8.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// The rows of plain input by the simple rule: lines, split at the delimiter
// the reader chooses from the first line that holds one (a title line above
// the header has none), lines with no text skipped.
std::vector<std::vector<std::string>> PlainRows(std::string_view input) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < input.size()) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  char delimiter = ',';
  const auto deciding = std::ranges::find_if(lines, [](std::string_view line) {
    return line.find_first_of("\t,;") != std::string_view::npos;
  });
  if (deciding != lines.end()) {
    const auto count = [&](char c) { return std::ranges::count(*deciding, c); };
    if (count('\t') > count(',')) delimiter = '\t';
    if (count(';') > std::max(count(','), count('\t'))) delimiter = ';';
  }
  std::vector<std::vector<std::string>> rows;
  for (std::string_view line : lines) {
    if (std::ranges::all_of(line, [&](char c) { return c == delimiter; })) continue;
    std::vector<std::string> cells(1);
    for (char c : line) {
      if (c == delimiter) {
        cells.emplace_back();
      } else {
        cells.back() += c;
      }
    }
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const int fd = memfd_create("table", 0);
  Require(fd >= 0, "a memory file");
  Require(write(fd, data, size) == static_cast<ssize_t>(size), "the input written");
  lseek(fd, 0, SEEK_SET);

  gpa::cli::DelimitedReader reader(fd, true, "table.csv", {});
  std::vector<std::vector<std::string>> rows;
  bool refused = false;
  try {
    gpa::cli::Record record;
    std::int64_t lastLine = 0;
    while (reader.Next(record)) {
      Require(record.line > lastLine, "lines go forward");
      lastLine = record.line;
      Require(rows.empty() || record.cells.size() == rows.front().size(),
              "every row has the header's cells");
      Require(std::ranges::any_of(record.cells, [](auto c) { return !c.empty(); }),
              "a row has some text");
      std::vector<std::string> cells;
      for (std::string_view cell : record.cells) {
        Require(gpa::cli::IsUtf8(cell), "cells are UTF-8");
        cells.emplace_back(cell);
      }
      rows.push_back(std::move(cells));
      // As the table layer does once it takes the first row for the header.
      if (rows.size() == 1) reader.HeaderFound(record.cells.size());
    }
  } catch (const gpa::cli::InputError& error) {
    Require(error.File() == "table.csv", "the error names the file");
    refused = true;
  }

  const bool plain = std::ranges::all_of(input, [](char c) {
    return c != '"' && c != '\r' && c != '\0' && static_cast<unsigned char>(c) < 0x80;
  });
  // Within one read, so that the delimiter is chosen from the whole input.
  if (plain && input.size() < (std::size_t{64} << 10)) {
    const auto expected = PlainRows(input);
    const bool ragged = std::ranges::any_of(
        expected, [&](const auto& row) { return row.size() != expected.front().size(); });
    Require(refused == ragged, "plain input is refused exactly when it is ragged");
    if (!refused) Require(rows == expected, "plain input reads as its lines");
  }
  return 0;
}
