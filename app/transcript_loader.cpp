// The program's side of the transcript windows: each call loads the transcript
// module on first use and hands over to it.
#include <QLibrary>
#include <QString>
#include <cstdio>

#include "app/command_line_launch.h"
#include "app/transcript_module.h"
#include "ui/transcript/transcript_windows.h"

namespace gpa {
namespace {

bool loaded = false;

// The module, loaded at the first call; null (and said once on the error
// stream) when it cannot be.
const TranscriptModule* Module() {
  static const TranscriptModule* const module = []() -> const TranscriptModule* {
    QString failure;
    for (const std::string& place : HelperPlaces(kTranscriptModuleFile)) {
      // Stays loaded once resolved: a QLibrary does not unload what it loaded.
      QLibrary candidate(QString::fromStdString(place));
      if (const auto entry =
              reinterpret_cast<TranscriptModuleEntry>(candidate.resolve(kTranscriptModuleEntry))) {
        loaded = true;
        return entry();
      }
      failure = candidate.errorString();
    }
    std::fprintf(stderr, "gpa-calculator: cannot load %s: %s\n", kTranscriptModuleFile,
                 failure.toLocal8Bit().constData());
    return nullptr;
  }();
  return module;
}

}  // namespace

Tfrmtranscript* OpenTranscriptFile(const QString& path) {
  const TranscriptModule* module = Module();
  return module != nullptr ? module->openFile(path) : nullptr;
}

Tfrmtranscript* OpenTranscriptFromClipboard() {
  const TranscriptModule* module = Module();
  return module != nullptr ? module->openFromClipboard() : nullptr;
}

void ReleaseTranscriptWindows() {
  // Nothing was opened when the module was never loaded.
  if (loaded) Module()->release();
}

}  // namespace gpa
