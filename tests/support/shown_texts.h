#pragma once

// The program's own texts as the windows show them: read from the program's
// headers and translated the way the windows translate them, never copied,
// so that a text has one home.
#include <QString>
#include <string>
#include <string_view>

#include "texts/program_texts.h"
#include "ui/main/main_layout.h"

namespace gpa::testing::shown {

// A text of the main window's layout table, as the window shows it.
inline QString OfLayout(const layout::UiText& text) {
  return layout::Translated(text);
}

// The hints of the sheet's columns and of the subject list.
inline QString CourseHint() {
  return OfLayout(mainlayout::kCourseColumn.hint);
}
inline QString GradeHint() {
  return OfLayout(mainlayout::kGradeColumn.hint);
}
inline QString CreditHint() {
  return OfLayout(mainlayout::kCreditColumn.hint);
}
inline QString SubjectBoxHint() {
  return OfLayout(mainlayout::kSubjectBoxHint);
}
inline QString MailHint() {
  return OfLayout(mainlayout::kMailHint);
}

// The hint of a command button, by its objectName.
inline QString CommandHint(std::string_view button) {
  for (const auto& entry : mainlayout::kCommandButtons) {
    if (entry.name == button) return OfLayout(entry.hint);
  }
  return {};
}

// What the subject list shows while nothing is picked.
inline QString Prompt() {
  return gpa::texts::Tr(gpa::texts::kSubjectPrompt);
}

inline QString ApplicationTitle() {
  return gpa::texts::Tr(gpa::texts::kProgramTitle);
}
inline QString AuthorCredit() {
  return gpa::texts::Tr(gpa::texts::AuthorCredit);
}
inline QString ContactAddress() {
  return gpa::texts::Tr(gpa::texts::ContactAddress);
}

}  // namespace gpa::testing::shown
