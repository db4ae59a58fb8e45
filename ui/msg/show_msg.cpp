/*
 * Builds a fresh Tfrmmsg per call, points frmmsg at it, fills it before ShowModal blocks, and
 * leaves its deletion to the window's own close.
 */
#include "ui/msg/show_msg.h"

#include "texts/program_texts.h"
#include "ui/msg/untmsg.h"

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
  window->setMessage(texts::Tr(texts::kResultMessage));
  window->setValue(value);
  window->ShowModal();
}

}  // namespace gpa
