#pragma once

class QString;

namespace gpa {

class Tfrmtranscript;

// Opens a transcript window on a file, centred on the screen of the active
// window; a file that cannot be read opens the window with its message.
Tfrmtranscript* OpenTranscriptFile(const QString& path);
// Opens a transcript window on the table the clipboard holds.
Tfrmtranscript* OpenTranscriptFromClipboard();
// Deletes every transcript window still open: they end with the main window.
void ReleaseTranscriptWindows();

}  // namespace gpa
