#include "fonts_ahead.h"

#include <fontconfig/fontconfig.h>

namespace gpa {

// FcInit keeps the configuration it loads as fontconfig's default, which Qt's
// font database takes up when it is first used.
FontsAhead::FontsAhead() : worker_([] { FcInit(); }) {}

FontsAhead::~FontsAhead() {
  join();
}

void FontsAhead::join() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace gpa
