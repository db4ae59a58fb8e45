#pragma once

namespace gpa {

// What the windowing platform lets the program do with its windows. Asked of
// the platform once; the answers do not change while the program runs.
struct PlatformCapabilities {
  // Whether a top-level window's opacity shows: X11, Windows and macOS do;
  // Wayland compositors and the offscreen platform take no opacity from a
  // client, and Qt warns on every attempt there.
  bool showsWindowOpacity = false;
  // Whether the program may place its own windows: a Wayland compositor
  // places them itself and ignores a program's moves.
  bool programPlacesWindows = false;
};

// The running platform's answers; needs the application object.
const PlatformCapabilities& Platform();

inline bool PlatformSetsWindowOpacity() {
  return Platform().showsWindowOpacity;
}

inline bool ProgramPlacesItsWindows() {
  return Platform().programPlacesWindows;
}

}  // namespace gpa
