/*
 * Defines the contact address and credit text that the header declares extern.
 */
#include "app_texts.h"

namespace gpa {

const std::string_view ContactAddress = "jidian@example.org";

const std::string_view AuthorCredit =
    "                                                 "
    "绩点计算程序开发组";

}  // namespace gpa
