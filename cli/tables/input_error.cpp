/*
 * Puts the place of an error in front of its text, so what() is ready to print, and keeps the
 * parts for callers.
 */
#include "cli/tables/input_error.h"

#include <utility>

namespace gpa::cli {

std::string Place(const std::string& file, std::int64_t line, std::int64_t column) {
  std::string place = file + ":";
  if (line > 0) {
    place += std::to_string(line) + ":";
    // A column counts only with a line: ("a.csv", 0, 5) gives "a.csv: ".
    if (column > 0) place += std::to_string(column) + ":";
  }
  return place + " ";
}

InputError::InputError(std::string file, std::int64_t line, std::int64_t column,
                       const std::string& message)
    : std::runtime_error(Place(file, line, column) + message),
      file_(std::move(file)),
      line_(line),
      column_(column) {}

}  // namespace gpa::cli
