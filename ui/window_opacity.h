#pragma once

namespace gpa {

// Whether the windowing platform shows a top-level window's opacity: X11,
// Windows and macOS do; Wayland compositors and the offscreen platform take no
// opacity from a client, and Qt warns on every attempt there. Asked once; the
// answer does not change while the program runs.
bool PlatformSetsWindowOpacity();

}  // namespace gpa
