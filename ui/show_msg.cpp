/*
 * Each call fills a new Tfrmmsg before running it modally; the result form sets no caption and
 * takes its message from a literal.
 */
#include "show_msg.h"

#include "untmsg.h"

namespace gpa {

void ShowMsg(const QString& caption, const QString& text) {
  auto* window = new Tfrmmsg();
  frmmsg = window;
  window->setCaption(caption);
  window->setMessage(text);
  window->ShowModal();
}

void ShowResult(const QString& value) {
  auto* window = new Tfrmmsg();
  frmmsg = window;
  window->setMessage(QStringLiteral("您的绩点是："));
  window->setValue(value);
  window->ShowModal();
}

}  // namespace gpa
