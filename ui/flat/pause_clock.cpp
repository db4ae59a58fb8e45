/*
 * Backs the pause interfaces with QTimer: a pause owns one single-shot timer, while the shared
 * clock only builds pauses and hands their ownership to the caller.
 */
#include "ui/flat/pause_clock.h"

#include <QTimer>
#include <utility>

namespace gpa::flat {

namespace {

class TimerPause final : public Pause {
 public:
  explicit TimerPause(std::function<void()> elapsed) {
    timer_.setSingleShot(true);
    // The connection has no receiver, so it lasts as long as timer_: destroying the pause also
    // ends its callback.
    QObject::connect(&timer_, &QTimer::timeout, std::move(elapsed));
  }
  void start(int ms) override { timer_.start(ms); }
  void stop() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

class TimerClock final : public PauseClock {
 public:
  std::unique_ptr<Pause> makePause(std::function<void()> elapsed) override {
    return std::make_unique<TimerPause>(std::move(elapsed));
  }
};

}  // namespace

PauseClock& EventLoopClock() {
  static TimerClock clock;
  return clock;
}

}  // namespace gpa::flat
