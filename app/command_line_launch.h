#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gpa {

// Where a file that ships with the program may be, in the order to try: beside
// the program (the build tree), then under libexec (installed).
std::vector<std::string> HelperPlaces(std::string_view name);

// Whether the arguments ask for the command line rather than the window: a
// command (calc, or any other word that names no file), --help or --version.
// Files to open go to the window. Other options are
// left to the window as before (Qt's own "-platform", "--style" ...).
bool WantsCommandLine(int argc, char* argv[]);

// Replaces this process with the command-line helper, given the same
// arguments; returns only when it cannot be started (exit status 2).
int RunCommandLine(char* argv[]);

}  // namespace gpa
