#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/encoded_separator.h"
#include "engine/grade_scale.h"
#include "engine/number_text.h"

// Pieces shared inside the engine so that the sheet calculation can do once
// per sheet or per row what the public functions do on every call.
namespace gpa::internal {

using gpa::EncodedSeparator;

// ParseNumberText with the separator already encoded.
ParsedNumber ParseNumberText(std::string_view text, const EncodedSeparator& separator);

// The grade word equal to the whole text, or null.
const GradeWord* FindGradeWord(std::string_view text);

// GradePointOf for a text already looked up: word is its grade word or null.
std::optional<float> GradePointOf(const GradeWord* word, float score);

}  // namespace gpa::internal
