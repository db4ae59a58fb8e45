#pragma once

// The start-up measurements run on an X server of their own, which
// scripts/private-x-server.sh starts and stops; and the way they give up.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace startup {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
  std::exit(2);
}

// Set for the run on the private server, so that it starts no second one.
inline constexpr const char* kOnXvfbVariable = "GPA_ON_XVFB";

// The display of the benchmark's own X server. Called first, it runs the
// benchmark again on a server of its own with the same arguments and does not return;
// the run there finds its server in DISPLAY.
inline std::string PrivateDisplay(char* argv[]) {
  if (std::getenv(kOnXvfbVariable) == nullptr) {
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) Fail("cannot find the benchmark's own executable");
    self.resize(static_cast<std::size_t>(length));
    // The same screen as a desktop's (the launcher never resets it between the short runs).
    std::vector<std::string> words{"bash", GPA_PRIVATE_X_SERVER, "-screen 0 1280x1024x24", self};
    for (char** arg = argv + 1; *arg != nullptr; ++arg) words.emplace_back(*arg);
    std::vector<char*> command;
    for (std::string& word : words) command.push_back(word.data());
    command.push_back(nullptr);
    setenv(kOnXvfbVariable, "1", 1);
    execvp(command[0], command.data());
    Fail("cannot run " GPA_PRIVATE_X_SERVER);
  }
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') Fail("the private X server gave no display");
  return display;
}

}  // namespace startup
