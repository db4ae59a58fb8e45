#include "ui/window/session_end.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace gpa {
namespace {

// The signal handler may only write to a descriptor; the GUI thread reads
// the other end of the pair (Qt's documented way out of a signal handler).
int signalPair[2] = {-1, -1};

void OnSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPair[0], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void CloseOnTerminationRequest(QObject* context, std::function<void()> close) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPair) != 0) return;

  auto* notifier = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, context);
  QObject::connect(notifier, &QSocketNotifier::activated, context, [close = std::move(close)] {
    char byte = 0;
    [[maybe_unused]] const ssize_t taken = ::read(signalPair[1], &byte, 1);
    close();
  });

  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace gpa
