#pragma once

class QString;

namespace gpa {

class Tfrmtranscript;

// What the transcript module offers the program: the transcript windows and
// the table readers under them live in a library of their own, which the
// program loads the first time a transcript is opened, so that a start that
// opens none neither loads nor maps them.
struct TranscriptModule {
  Tfrmtranscript* (*openFile)(const QString& path);
  Tfrmtranscript* (*openFromClipboard)();
  void (*release)();
};

// The module's file name, and the one symbol it exports.
inline constexpr const char* kTranscriptModuleFile = "gpa-calculator-transcript.so";
inline constexpr const char* kTranscriptModuleEntry = "gpa_transcript_module";
using TranscriptModuleEntry = const TranscriptModule* (*)();

}  // namespace gpa
