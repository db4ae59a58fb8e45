#pragma once

class QWidget;

namespace gpa {

// Gives a window the ways into transcript windows, adding nothing else to
// it: a file dropped on it opens one (its text fields keep refusing drops),
// Ctrl+O opens one on a file the desktop's own dialog picks, and
// Ctrl+Shift+V on the table the clipboard holds.
void InstallTranscriptWaysIn(QWidget* window);

}  // namespace gpa
