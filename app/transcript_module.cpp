// The transcript module's one way in (see transcript_module.h).
#include "app/transcript_module.h"

#include <QtGlobal>

#include "ui/transcript/untranscript.h"

extern "C" Q_DECL_EXPORT const gpa::TranscriptModule* gpa_transcript_module() {
  static constexpr gpa::TranscriptModule kModule{
      &gpa::OpenTranscriptFile, &gpa::OpenTranscriptFromClipboard, &gpa::ReleaseTranscriptWindows};
  return &kModule;
}
