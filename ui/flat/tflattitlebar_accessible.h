#pragma once

namespace gpa::flat {

// Registers, once, a title strip as the text it shows: the window's title, or
// the message window's caption; named after its window when it shows none.
// (Qt would call it "text" and give it no text.)
void InstallTFlatTitlebarAccessible();

}  // namespace gpa::flat
