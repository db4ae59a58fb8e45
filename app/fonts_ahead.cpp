#include "app/fonts_ahead.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace gpa {

// FcInit keeps the configuration it loads as fontconfig's default, which Qt's
// font database takes up when it is first used.
FontsAhead::FontsAhead() {
  try {
    worker_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No second thread: Qt reads the configuration itself when it first needs it.
  }
}

FontsAhead::~FontsAhead() {
  join();
}

void FontsAhead::join() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace gpa
