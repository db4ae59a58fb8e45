// Prints the main window's size and its close button's place as shell assignments, so that the
// scripts that drive the real program read them from the window's layout table:
//   eval "$("$GPA_WINDOW_GEOMETRY")"
#include <cstdio>

#include "ui/main/main_layout.h"

int main() {
  namespace main = gpa::mainlayout;
  const gpa::layout::Rect close = main::kTitleStrip.closeButton->rect;
  const gpa::layout::Rect strip = main::kTitleStrip.rect;
  std::printf("main_width=%d\nmain_height=%d\n", main::kClientWidth, main::kClientHeight);
  // The close button in window coordinates: its left and right edge (exclusive), its middle.
  std::printf("close_left=%d\nclose_right=%d\n", strip.left + close.left,
              strip.left + close.left + close.width);
  std::printf("close_x=%d\nclose_y=%d\n", strip.left + close.left + close.width / 2,
              strip.top + close.top + close.height / 2);
  return 0;
}
