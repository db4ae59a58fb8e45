// Where the start-up time goes: runs the program's start sequence (the same
// steps as app/main.cpp, fontconfig read on a second thread while QApplication
// connects to the display), the yardstick window's (floor_window.h), and the
// program's with fontconfig left to the GUI thread, in turn, on an X server
// of its own (it runs itself on a private X server); prints the median time from
// exec to the end of each step.
//
//   startup_phases [--runs N]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/fonts_ahead.h"
#include "floor_window.h"
#include "ui/a11y/accessibility.h"
#include "ui/untmain.h"
#include "xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kExecTimeVariable = "GPA_PHASES_EXEC_NS";

enum class Kind { Minimal, Program, ProgramFontsOnGuiThread };
struct KindInfo {
  Kind kind;
  const char* argument;
  const char* heading;
};
constexpr std::array<KindInfo, 3> kKinds{{
    {Kind::Minimal, "--child-minimal", "minimal"},
    {Kind::Program, "--child-program", "program"},
    {Kind::ProgramFontsOnGuiThread, "--child-fonts-on-gui", "fc on GUI"},
}};
constexpr std::array<const char*, 7> kSteps{"exec to main",    "QApplication",    "title",
                                            "window created",  "show() returned", "first expose",
                                            "first paint done"};

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// Notes the first expose of a window and the end of its first paint, then
// ends the program.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget* window, std::vector<long long>& marks) : window_(window), marks_(marks) {
    window->installEventFilter(this);
    window->windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_->windowHandle() && event->type() == QEvent::Expose && !exposed_) {
      exposed_ = true;
      marks_.push_back(NowNs());
    } else if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      // Runs once the paint and its flush to the screen are over.
      QTimer::singleShot(0, qApp, [this] {
        marks_.push_back(NowNs());
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  std::vector<long long>& marks_;
  bool exposed_ = false;
  bool painted_ = false;
};

// One start, in the child process; prints the marks in milliseconds since exec.
int RunOnce(int argc, char* argv[], Kind kind, long long execNs) {
  std::vector<long long> marks{NowNs()};
  std::optional<gpa::FontsAhead> fonts;
  if (kind == Kind::Program) fonts.emplace();
  if (kind != Kind::Minimal) gpa::InstallAccessibility();
  QApplication application(argc, argv);
  if (fonts) fonts->join();
  marks.push_back(NowNs());
  QWidget* window = nullptr;
  if (kind == Kind::Minimal) {
    marks.push_back(NowNs());
    window = new QWidget;
    startup::BuildFloorWindow(*window);
  } else {
    QGuiApplication::setDesktopFileName(QStringLiteral(GPA_APP_ID));
    gpa::SetProgramTitle();
    marks.push_back(NowNs());
    gpa::frmmain = new gpa::Tfrmmain;
    window = gpa::frmmain;
  }
  marks.push_back(NowNs());
  window->show();
  marks.push_back(NowNs());
  FirstPaint watch(window, marks);
  QApplication::exec();
  for (const long long mark : marks) std::printf("%.3f ", static_cast<double>(mark - execNs) / 1e6);
  std::printf("\n");
  std::fflush(stdout);
  delete window;
  return 0;
}

std::vector<double> StartChild(const char* self, const std::string& display, const char* argument) {
  int out[2];
  if (pipe(out) != 0) startup::Fail("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) startup::Fail("fork failed");
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv(kExecTimeVariable, std::to_string(NowNs()).c_str(), 1);
    execl(self, self, argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char buffer[256];
  ssize_t n = 0;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) line.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  waitpid(pid, nullptr, 0);
  std::vector<double> values;
  for (const char* p = line.c_str(); *p != '\0';) {
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end == p) break;
    values.push_back(value);
    p = end;
  }
  if (values.size() != kSteps.size()) startup::Fail("a start did not report all its steps");
  return values;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const char* exec = std::getenv(kExecTimeVariable); exec != nullptr && argc > 1) {
    for (const KindInfo& info : kKinds) {
      if (std::string(argv[1]) != info.argument) continue;
      int qtArgc = 1;
      return RunOnce(qtArgc, argv, info.kind, std::atoll(exec));
    }
    return 2;
  }
  int runs = 15;
  if (argc == 3 && std::string(argv[1]) == "--runs") runs = std::max(1, std::atoi(argv[2]));

  const std::string display = startup::PrivateDisplay(argv);
  // One run of each first, not counted: it fills the disk and font caches.
  for (const KindInfo& info : kKinds) StartChild("/proc/self/exe", display, info.argument);
  std::array<std::vector<std::vector<double>>, kKinds.size()> series;
  for (int i = 0; i < runs; ++i) {
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
      series[kind].push_back(StartChild("/proc/self/exe", display, kKinds[kind].argument));
    }
  }

  std::printf(
      "median ms since exec at the end of each step (the step's own time in brackets), "
      "%d runs of each in turn\n%-18s",
      runs, "step");
  for (const KindInfo& info : kKinds) std::printf(" %16s", info.heading);
  std::printf("\n");
  std::array<double, kKinds.size()> before{};
  for (std::size_t step = 0; step < kSteps.size(); ++step) {
    std::printf("%-18s", kSteps[step]);
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
      std::vector<double> values;
      for (const std::vector<double>& run : series[kind]) values.push_back(run[step]);
      const double at = Median(values);
      std::printf(" %7.1f (%6.1f)", at, at - before[kind]);
      before[kind] = at;
    }
    std::printf("\n");
  }
  return 0;
}
