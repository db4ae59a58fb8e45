#pragma once

#include <functional>

class QObject;

namespace gpa {

// Makes SIGTERM (the session ending, `kill`) and SIGINT (Ctrl+C in the
// terminal that started the program) a call of `close` on the GUI thread, for
// as long as `context` lives, instead of the instant death they otherwise
// bring: the program then ends the way its own close button ends it. Call once.
void CloseOnTerminationRequest(QObject* context, std::function<void()> close);

}  // namespace gpa
