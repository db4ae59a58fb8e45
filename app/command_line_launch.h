#pragma once

namespace gpa {

// Whether the arguments ask for the command line rather than the window: a
// command (calc), --help, --version or any other "--" option. Qt's own
// options of the window ("-platform", "-style" ...) leave it to the window.
bool WantsCommandLine(int argc, char* argv[]);

// Replaces this process with the command-line helper, given the same
// arguments; returns only when it cannot be started (exit status 2).
int RunCommandLine(char* argv[]);

}  // namespace gpa
