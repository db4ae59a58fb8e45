#pragma once

#include <QString>
#include <QtGlobal>

namespace gpa::texts {

// Every text of this folder is marked with this context:
// QT_TRANSLATE_NOOP("gpa::texts", "...").
inline constexpr const char* kContext = "gpa::texts";

// A text of this folder as the user's language shows it. The program ships
// Chinese only, so today this is the text itself.
QString Tr(const char* text);

}  // namespace gpa::texts
