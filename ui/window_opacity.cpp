#include "window_opacity.h"

#include <QGuiApplication>
#include <QStringView>
#include <algorithm>
#include <array>

namespace gpa {

bool PlatformSetsWindowOpacity() {
  // Qt 6's platform plugins whose windows implement opacity; any other plugin
  // would only warn, and the window then stays opaque.
  static const bool sets = [] {
    constexpr std::array<QStringView, 7> kWithOpacity{u"xcb", u"windows", u"direct2d", u"cocoa",
                                                      u"ios", u"wasm",    u"directfb"};
    const QString platform = QGuiApplication::platformName();
    return std::ranges::any_of(kWithOpacity, [&](QStringView name) { return platform == name; });
  }();
  return sets;
}

}  // namespace gpa
