#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace gpa::cli {

// Input that cannot be read as a table: the file as the user named it, the
// line (or sheet row) and the column (character, or cell column) where known.
// Reported as "file:line:column: message", compilers' way.
class InputError : public std::runtime_error {
 public:
  InputError(std::string file, std::int64_t line, std::int64_t column, const std::string& message);
  InputError(std::string file, const std::string& message) : InputError(file, 0, 0, message) {}

  const std::string& File() const { return file_; }
  std::int64_t Line() const { return line_; }
  std::int64_t Column() const { return column_; }

 private:
  std::string file_;
  std::int64_t line_;
  std::int64_t column_;
};

// "file:line:column: " with the parts that are known (a line or column of 0
// is left out).
std::string Place(const std::string& file, std::int64_t line, std::int64_t column = 0);

}  // namespace gpa::cli
