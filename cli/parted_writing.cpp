#include "cli/parted_writing.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/report.h"

namespace gpa::cli {
namespace {

// Fewer groups than this a thread are written by one.
constexpr std::size_t kGroupsPerThread = 8192;

// Writes the lines of groups [from, to); whether one has a fault.
bool WriteRun(Groups& groups, std::size_t from, std::size_t to, const CalcSettings& settings,
              std::ostream& out) {
  bool fault = false;
  for (std::size_t group = from; group < to; ++group) {
    GroupResult result = groups.TakeAt(group);
    const ReportLine line = MakeLine(result, settings.files, settings.rules.decimalSeparator);
    fault = fault || !line.average;
    WriteReportLine(line, settings.layout, out);
  }
  return fault;
}

// A run of groups written on a thread of its own into a text of its own.
struct Run {
  std::size_t from = 0;
  std::size_t to = 0;
  std::ostringstream text;
  bool fault = false;
  std::exception_ptr failure;
  std::thread thread;
};

}  // namespace

bool WriteGroupLines(Groups& groups, const CalcSettings& settings, const PartPlan& plan,
                     std::ostream& out) {
  const std::size_t count = groups.Count();
  // Tests that cut files every few bytes have the lines of a few groups cut too.
  const std::size_t perThread = plan.exact ? 2 : kGroupsPerThread;
  const std::size_t threads = std::clamp<std::size_t>(count / perThread, 1, plan.parts);
  if (threads == 1) {
    GroupResult result;
    bool fault = false;
    while (groups.TakeNext(result)) {
      const ReportLine line = MakeLine(result, settings.files, settings.rules.decimalSeparator);
      fault = fault || !line.average;
      WriteReportLine(line, settings.layout, out);
    }
    return fault;
  }
  groups.StopFinding();
  std::vector<Run> runs(threads - 1);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    Run& run = runs[k];
    run.from = count / threads * (k + 1);
    run.to = k + 2 == threads ? count : count / threads * (k + 2);
    try {
      run.thread = std::thread([&groups, &settings, &run] {
        try {
          run.fault = WriteRun(groups, run.from, run.to, settings, run.text);
        } catch (...) {
          run.failure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: written here after the first run.
    }
  }
  std::exception_ptr failure;
  bool fault = false;
  try {
    fault = WriteRun(groups, 0, count / threads, settings, out);
  } catch (...) {
    failure = std::current_exception();
  }
  for (Run& run : runs) {
    if (run.thread.joinable()) {
      run.thread.join();
    } else if (!failure) {
      try {
        run.fault = WriteRun(groups, run.from, run.to, settings, run.text);
      } catch (...) {
        run.failure = std::current_exception();
      }
    }
    if (!failure) failure = run.failure;
  }
  if (failure) std::rethrow_exception(failure);
  for (Run& run : runs) {
    const std::string text = std::move(run.text).str();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    fault = fault || run.fault;
  }
  groups.Clear();
  return fault;
}

}  // namespace gpa::cli
