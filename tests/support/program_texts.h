#pragma once

// The program's own texts as the tests compare them: read from the program's headers, never
// copied, so that a text has one home.
#include <QString>
#include <string_view>

#include "app_texts.h"
#include "catalogue.h"
#include "main_layout.h"
#include "qt_text.h"

namespace gpa::testing::texts {

inline QString Of(std::string_view utf8) {
  return gpa::Text(utf8);
}

// The hints of the sheet's columns and of the subject list.
inline QString CourseHint() {
  return Of(mainlayout::kCourseColumn.hint);
}
inline QString GradeHint() {
  return Of(mainlayout::kGradeColumn.hint);
}
inline QString CreditHint() {
  return Of(mainlayout::kCreditColumn.hint);
}
inline QString SubjectBoxHint() {
  return Of(mainlayout::kSubjectBoxHint);
}
inline QString MailHint() {
  return Of(mainlayout::kMailHint);
}

// The hint of a command button, by its objectName.
inline QString CommandHint(std::string_view button) {
  for (const auto& entry : mainlayout::kCommandButtons) {
    if (entry.name == button) return Of(entry.hint);
  }
  return {};
}

// What the subject list shows while nothing is picked.
inline QString Prompt() {
  return Of(gpa::PromptText());
}

inline QString ApplicationTitle() {
  return Of(kApplicationTitle);
}
inline QString AuthorCredit() {
  return Of(gpa::AuthorCredit);
}
inline QString ContactAddress() {
  return Of(gpa::ContactAddress);
}

}  // namespace gpa::testing::texts
