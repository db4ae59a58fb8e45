#pragma once

#include <QChar>
#include <QString>

namespace gpa::flat {

// The letter that "&" marks as a caption's accelerator, upper-case ("计  算(&C)"
// gives C); QChar() for a caption without one ("&&" is a plain "&").
QChar AcceleratorLetter(const QString& caption);

// A caption as it is read aloud: without its "(&X)" accelerator suffix, its
// "&" marks ("&&" reads "&") and the blanks that space out Chinese characters
// ("计  算(&C)" reads "计算"); blanks between Latin words stay single.
QString SpokenCaption(const QString& caption);

}  // namespace gpa::flat
