#pragma once

#include <thread>

namespace gpa {

// Reads fontconfig's configuration and font caches on a second thread from the
// moment it is made: the largest single step of a start, which otherwise waits
// for the first text the window measures and then stops the GUI thread. Made
// before the application object connects to the display, the two overlap.
// The first font must not be asked for before join(): the GUI thread would
// otherwise read the same configuration a second time.
class FontsAhead {
 public:
  FontsAhead();
  ~FontsAhead();
  FontsAhead(const FontsAhead&) = delete;
  FontsAhead& operator=(const FontsAhead&) = delete;

  // Waits until fontconfig is ready.
  void join();

 private:
  std::thread worker_;
};

}  // namespace gpa
