#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/flat/pause_clock.h"

namespace gpa::testing {

// A clock that stands still until the test moves it on: advance() runs out every pause due by
// then, in the order they fall due, at the moment each falls due, so that the pauses they
// start count from there.
class ManualClock final : public flat::PauseClock {
 public:
  ManualClock();
  ~ManualClock() override;

  std::unique_ptr<flat::Pause> makePause(std::function<void()> elapsed) override;
  void advance(int ms);

 private:
  class ManualPause;
  long long now_ = 0;
  std::vector<ManualPause*> pauses_;
};

}  // namespace gpa::testing
