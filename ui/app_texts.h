#pragma once

#include <string_view>

namespace gpa {

// The title under which the system lists the program; also the title of the
// plain message box and of the error report.
inline constexpr std::string_view kApplicationTitle = "绩点计算程序";

// The project's contact address: the contact label's caption and the target
// of its mailto: link.
extern const std::string_view ContactAddress;

// The About message: one line, 49 blanks and then the credit.
extern const std::string_view AuthorCredit;

}  // namespace gpa
