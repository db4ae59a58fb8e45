#pragma once

#include <QString>

namespace gpa {

// Opens a new message window with the caption in its title strip and the text
// in its body, application-modal; returns once the user has closed it. Either
// text may be empty; what does not fit is cut off.
void ShowMsg(const QString& caption, const QString& text);

// Opens a new message window in its result form: "您的绩点是：" with the value
// as a large blue number and an empty caption; returns once it is closed.
void ShowResult(const QString& value);

}  // namespace gpa
