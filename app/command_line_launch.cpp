/*
 * Decides from the first argument whether the command line is wanted, and starts its helper by
 * replacing the current process. WantsCommandLine only looks at the arguments; RunCommandLine then
 * tries the paths that HelperPlaces builds from the running executable's own directory.
 */
#include "app/command_line_launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace gpa {
namespace {

constexpr std::string_view kHelper = "gpa-calculator-cli";
constexpr std::string_view kInstalledPlace = "../" GPA_LIBEXEC_DIR "/gpa-calculator/";

std::string ProgramDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return {};
  path.resize(static_cast<std::size_t>(length));
  // Keeps the trailing slash so that a name can be appended directly: "/usr/bin/tool" gives
  // "/usr/bin/".
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::vector<std::string> HelperPlaces(std::string_view name) {
  const std::string directory = ProgramDirectory();
  return {directory + std::string(name),
          directory + std::string(kInstalledPlace) + std::string(name)};
}

bool WantsCommandLine(int argc, char* argv[]) {
  if (argc < 2) return false;
  const std::string_view first = argv[1];
  for (std::string_view option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
    if (first == option) return true;
  }
  if (first.starts_with('-')) return false;
  // A file to open (a file manager's "Open with") goes to the window; calc
  // and any other word to the command line, which names an unknown command.
  struct stat status {};
  // A directory goes to the command line as well, since only a regular file counts as one to open.
  return first == "calc" || ::stat(argv[1], &status) != 0 || !S_ISREG(status.st_mode);
}

int RunCommandLine(char* argv[]) {
  // execv returns only on failure, so each further turn means the previous place did not work, and
  // errno below belongs to the last one tried.
  for (const std::string& helper : HelperPlaces(kHelper)) ::execv(helper.c_str(), argv);
  std::fprintf(stderr, "gpa-calculator: cannot start %s: %s\n", std::string(kHelper).c_str(),
               std::strerror(errno));
  return 2;
}

}  // namespace gpa
