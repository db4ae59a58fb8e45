/*
 * Keeps simulated time in now_ and lists pauses in pauses_ from construction to destruction.
 * Starting a pause only records its due time; advance() makes the callbacks. Pauses refer to the
 * clock, so it must outlive them.
 */
#include "manual_clock.h"

#include <algorithm>
#include <utility>

namespace gpa::testing {

class ManualClock::ManualPause final : public flat::Pause {
 public:
  ManualPause(ManualClock& clock, std::function<void()> elapsed)
      : clock_(clock), elapsed_(std::move(elapsed)) {
    clock_.pauses_.push_back(this);
  }
  ~ManualPause() override { std::erase(clock_.pauses_, this); }

  void start(int ms) override { due_ = clock_.now_ + ms; }
  void stop() override { due_ = -1; }
  bool isActive() const override { return due_ >= 0; }

  long long due() const { return due_; }
  void runOut() {
    // Cleared first, so that a restart made inside the callback survives.
    due_ = -1;
    elapsed_();
  }

 private:
  ManualClock& clock_;
  std::function<void()> elapsed_;
  long long due_ = -1;
};

ManualClock::ManualClock() = default;
ManualClock::~ManualClock() = default;

std::unique_ptr<flat::Pause> ManualClock::makePause(std::function<void()> elapsed) {
  return std::make_unique<ManualPause>(*this, std::move(elapsed));
}

void ManualClock::advance(int ms) {
  const long long until = now_ + ms;
  for (;;) {
    ManualPause* next = nullptr;
    // Searched afresh each round, since callbacks may change the list. A 30 ms pause that restarts
    // itself fires at 30, 60 and 90 during advance(100).
    for (ManualPause* pause : pauses_) {
      if (pause->isActive() && pause->due() <= until && (!next || pause->due() < next->due())) {
        next = pause;
      }
    }
    if (next == nullptr) break;
    now_ = next->due();
    next->runOut();
  }
  now_ = until;
}

}  // namespace gpa::testing
