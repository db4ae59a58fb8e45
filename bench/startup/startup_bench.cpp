// Times the program's start against a minimal Qt window on an X server of its
// own (it runs itself on a private X server): from exec to the window being mapped
// and to its first pixels, and the resident memory once it is shown. The first
// pixels are seen from the outside through the X DAMAGE extension, so that
// neither program needs a probe of its own; both are measured the same way.
//
//   startup_bench [--runs N] [--program PATH] [--minimal PATH]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "xvfb.h"

namespace {

using startup::Fail;

using Clock = std::chrono::steady_clock;

// The limit applies to the wait for the first paint; the settling time after it is not counted
// against it.
constexpr auto kRunTimeout = std::chrono::seconds(20);
constexpr auto kSettleTime = std::chrono::milliseconds(1000);

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident set size of a process in MiB, or -1 once it is gone.
double ResidentMiB(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/statm";
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return -1;
  long size = 0;
  long resident = 0;
  const int read = std::fscanf(file, "%ld %ld", &size, &resident);
  std::fclose(file);
  if (read != 2) return -1;
  // statm counts in pages, hence the page size: 12800 resident pages of 4096 bytes are 50 MiB.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// One start of one program. Times run from just before the fork; memory is read at the first paint
// and again kSettleTime later.
struct Run {
  double mappedMs = 0;
  double paintedMs = 0;
  double residentAtPaintMiB = 0;
  double residentSettledMiB = 0;
};

// Watches the screen's top-level windows: each one created gets a damage
// object, so that the first drawing into a mapped window is reported.
class ScreenWatch {
 public:
  explicit ScreenWatch(const std::string& display) {
    connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_) != 0) Fail("cannot connect to Xvfb");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) Fail("the X server has no DAMAGE extension");
    // The server assigns an extension's event numbers when it runs, so this one is computed from
    // first_event rather than being a constant.
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    // A client has to negotiate the DAMAGE version before its other requests; the reply is awaited
    // for that alone and then freed.
    free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                        nullptr));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // On the root window this mask reports the creation and mapping of its direct children, which
    // are the top-level windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~ScreenWatch() { xcb_disconnect(connection_); }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // Starts the program and follows it through the X events it causes. Empty when the program ends
  // by itself during the watch or paints nothing within kRunTimeout; otherwise the program is
  // terminated here once it has settled.
  std::optional<Run> time(const std::string& program, const std::string& display) {
    // The server may give a later client the same window ids, so those of the previous run must
    // not count as mapped.
    mapped_.clear();
    Run run;
    bool sawMap = false;
    bool sawPaint = false;
    // Taken before the fork, so the cost of fork and exec is part of each figure.
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      // Keeps Qt from choosing another platform, such as Wayland, whose windows this X connection
      // would not see.
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit skips the exit handlers and stdio buffers inherited
      // from the parent; the loop below then sees the child end.
      _exit(127);
    }

    Clock::time_point settleUntil{};
    while (true) {
      const Clock::time_point now = Clock::now();
      // settleUntil has a meaning only after the first paint, so sawPaint is tested first.
      if (sawPaint && now >= settleUntil) break;
      if (!sawPaint && now - start > kRunTimeout) break;
      int status = 0;
      // WNOHANG keeps the loop going while the child lives. Once it returns the pid the child is
      // already reaped, so this way out needs no kill.
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::fprintf(stderr, "startup_bench: %s ended before it was shown (status %d)\n",
                     program.c_str(), status);
        drain();
        return std::nullopt;
      }
      pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
      // Wakes on an event or after 5 ms, so that the child's exit and the deadlines are noticed
      // even when the server is silent.
      poll(&ready, 1, 5);
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
        // The top bit only marks an event sent by another client; without it 0x93 becomes 0x13,
        // which is XCB_MAP_NOTIFY.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
          const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
          if (created->parent == root_) {
            // Attached at creation rather than at mapping, so that early drawing is not missed.
            // The NON_EMPTY level reports when the damaged region stops being empty; it is never
            // emptied here, so later drawing does not flood the queue.
            xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection_);
          }
        } else if (type == XCB_MAP_NOTIFY) {
          const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
          // Every mapped window is remembered, though only the first is timed, because the first
          // paint may come in a different one.
          mapped_.insert(map->window);
          if (!sawMap) {
            sawMap = true;
            run.mappedMs = MillisecondsSince(start);
          }
        } else if (type == damageEvent_) {
          const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
          if (!sawPaint && mapped_.count(damage->drawable) != 0) {
            sawPaint = true;
            // The time is taken before the memory, so that reading /proc does not add to it.
            run.paintedMs = MillisecondsSince(start);
            run.residentAtPaintMiB = ResidentMiB(pid);
            settleUntil = Clock::now() + kSettleTime;
          }
        }
      }
    }
    // Has to come before the signal, while the process still holds its memory.
    run.residentSettledMiB = ResidentMiB(pid);
    kill(pid, SIGTERM);
    // Blocks until the child is gone, so that two runs do not overlap and compete for the
    // processor.
    waitpid(pid, nullptr, 0);
    drain();
    if (!sawPaint) {
      std::fprintf(stderr, "startup_bench: %s never painted a window\n", program.c_str());
      return std::nullopt;
    }
    return run;
  }

 private:
  // Lets the windows of a finished run go before the next one starts.
  void drain() {
    // A round trip: the server answers requests in order, so events it sent before this reply are
    // in the queue by now and the loop below can discard them.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  uint8_t damageEvent_ = 0;
  std::set<xcb_window_t> mapped_;
};

struct Summary {
  double min = 0;
  double median = 0;
  double max = 0;
};

// Takes a copy because it sorts, and needs at least one value. An even count averages the middle
// two: 4, 1, 3, 2 gives a median of 2.5.
Summary Summarize(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values.back()};
}

struct Series {
  std::string name;
  std::string path;
  std::vector<Run> runs;

  // The member pointer picks which figure of Run to summarise, so one function serves all four
  // columns. There must be at least one run.
  Summary of(double Run::*field) const {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.*field);
    return Summarize(values);
  }
};

// Column order and widths have to match the heading that main prints: first paint, mapped, memory
// at paint, memory settled.
void PrintSeries(const Series& series) {
  const Summary mapped = series.of(&Run::mappedMs);
  const Summary painted = series.of(&Run::paintedMs);
  const Summary atPaint = series.of(&Run::residentAtPaintMiB);
  const Summary settled = series.of(&Run::residentSettledMiB);
  std::printf("%-16s %7.1f %7.1f %7.1f   %7.1f   %6.1f %6.1f %6.1f   %6.1f\n", series.name.c_str(),
              painted.min, painted.median, painted.max, mapped.median, atPaint.min, atPaint.median,
              atPaint.max, settled.median);
}

}  // namespace

int main(int argc, char* argv[]) {
  int runs = 15;
  Series minimal{"minimal-window", GPA_MINIMAL_PATH, {}};
  Series program{"gpa-calculator", GPA_PROGRAM_PATH, {}};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      // atoi gives 0 for text that is no number; raising it to 1 keeps Summarize from getting an
      // empty list.
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--program" && i + 1 < argc) {
      program.path = argv[++i];
    } else if (arg == "--minimal" && i + 1 < argc) {
      minimal.path = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--program PATH] [--minimal PATH]\n", argv[0]);
      return 2;
    }
  }

  // Comes after the options, so that a wrong one is reported before any server is started. The
  // benchmark then runs again from the top and parses the same options a second time.
  const std::string display = startup::PrivateDisplay(argv);
  ScreenWatch screen(display);
  // One run of each first, not counted: it fills the disk and font caches.
  for (Series* series : {&minimal, &program}) {
    if (!screen.time(series->path, display)) return 1;
  }
  // Alternating the two spreads a slow change in the machine's load over both series instead of
  // putting it all on one.
  for (int i = 0; i < runs; ++i) {
    for (Series* series : {&minimal, &program}) {
      const std::optional<Run> run = screen.time(series->path, display);
      if (!run) return 1;
      series->runs.push_back(*run);
    }
  }

  std::printf("start-up under Xvfb %s, %d alternating runs of each (after one uncounted run)\n",
              display.c_str(), runs);
  std::printf("%-16s %-25s   %-7s   %-22s   %s\n", "", "first paint ms min/med/max", "mapped",
              "resident MiB min/med/max", "after 1 s");
  PrintSeries(minimal);
  PrintSeries(program);
  // Medians keep a single slow run from swaying the result: 300 ms against 200 ms prints as 1.50x.
  const double ratio = program.of(&Run::paintedMs).median / minimal.of(&Run::paintedMs).median;
  const double memory =
      program.of(&Run::residentAtPaintMiB).median - minimal.of(&Run::residentAtPaintMiB).median;
  std::printf(
      "ratio of medians (first paint): %.2fx; resident memory: %+.1f MiB over the minimal window\n",
      ratio, memory);
  return 0;
}
