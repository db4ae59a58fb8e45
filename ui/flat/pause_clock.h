#pragma once

#include <functional>
#include <memory>

namespace gpa::flat {

// One single-shot pause: once started it calls back after its milliseconds, unless stopped or
// started again first.
class Pause {
 public:
  virtual ~Pause() = default;
  virtual void start(int ms) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

// Where pauses get their time. The program's pauses run on the event loop's timers; a test
// hands in a clock it moves on itself, so that no test waits on the wall clock.
class PauseClock {
 public:
  virtual ~PauseClock() = default;
  virtual std::unique_ptr<Pause> makePause(std::function<void()> elapsed) = 0;
};

// The event loop's timers.
PauseClock& EventLoopClock();

}  // namespace gpa::flat
