#pragma once

namespace gpa::flat {

// Whether a flat button paints a face of its own while the pointer is elsewhere
// (tmNone) or lets its parent show through inside its frame (tmNotFocused).
enum class TTransparentMode { tmNone, tmNotFocused };

}  // namespace gpa::flat
