#pragma once

#include "texts/translate.h"

// The program's own texts that no single control owns. Shown through Tr.
namespace gpa::texts {

// The title under which the system lists the program; also the title of the
// plain message box and of the error report, and the main window's caption.
inline constexpr const char* kProgramTitle = QT_TRANSLATE_NOOP("gpa::texts", "绩点计算程序");

// The contact address: the contact label's caption and the target of its
// mailto: link.
inline constexpr const char* ContactAddress = QT_TRANSLATE_NOOP("gpa::texts", "jidian@example.org");

// The About message, one line: 49 blanks and then the credit.
inline constexpr const char* AuthorCredit = QT_TRANSLATE_NOOP(
    "gpa::texts", "                                                 绩点计算程序开发组");
// The caption of the message window that shows the About message.
inline constexpr const char* kAboutCaption = QT_TRANSLATE_NOOP("gpa::texts", "作者");

// What the subject list shows before anything is picked or typed; it is no
// entry of the catalogue.
inline constexpr const char* kSubjectPrompt = QT_TRANSLATE_NOOP("gpa::texts", "请选择学科");

// The message of the message window's result form; the average follows in
// its own label.
inline constexpr const char* kResultMessage = QT_TRANSLATE_NOOP("gpa::texts", "您的绩点是：");

}  // namespace gpa::texts
