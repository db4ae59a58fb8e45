#include "ui/window/platform_capabilities.h"

#include <QGuiApplication>
#include <QStringView>
#include <algorithm>
#include <array>

namespace gpa {

const PlatformCapabilities& Platform() {
  static const PlatformCapabilities capabilities = [] {
    // Qt 6's platform plugins whose windows implement opacity; any other
    // plugin would only warn, and the window then stays opaque.
    constexpr std::array<QStringView, 7> kWithOpacity{u"xcb", u"windows", u"direct2d", u"cocoa",
                                                      u"ios", u"wasm",    u"directfb"};
    const QString platform = QGuiApplication::platformName();
    PlatformCapabilities found;
    found.showsWindowOpacity =
        std::ranges::any_of(kWithOpacity, [&](QStringView name) { return platform == name; });
    found.programPlacesWindows = !platform.startsWith(QLatin1String("wayland"));
    return found;
  }();
  return capabilities;
}

}  // namespace gpa
