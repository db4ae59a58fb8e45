/*
 * Maps each fault of the calculation to its source text, marked for translation but not yet
 * translated: the caller passes the result through Tr.
 */
#include "texts/messages.h"

namespace gpa::texts {

const char* SheetFaultMessage(SheetFault fault) {
  // With no default case, a compiler that checks enum switches can report a new fault left without
  // a text.
  switch (fault) {
    case SheetFault::NothingFilled:
      return QT_TRANSLATE_NOOP("gpa::texts", "您没有填入任何数据，请先填写！");
    case SheetFault::ColumnEmpty:
      return QT_TRANSLATE_NOOP("gpa::texts",
                               "成绩和学分栏是必须的，某一栏您一个数据都没有填写，请填写完整！");
    case SheetFault::HalfFilledRow:
      return QT_TRANSLATE_NOOP("gpa::texts",
                               "您在某一行填写了成绩或绩点，但是相应的绩点或成绩没有填写！");
    case SheetFault::IllegalGrade:
      return QT_TRANSLATE_NOOP("gpa::texts", "您填写的成绩中有非法数据，请点击资料查看！");
    case SheetFault::IllegalCredit:
      return QT_TRANSLATE_NOOP("gpa::texts", "很抱歉，但是您填写的学分中有非法字符！");
    case SheetFault::ScoreOutOfRange:
      return QT_TRANSLATE_NOOP("gpa::texts",
                               "很抱歉，您输入的成绩超出范围（0～100），请正确填写！");
    case SheetFault::ZeroCreditSum:
      return QT_TRANSLATE_NOOP("gpa::texts", "  平均学分绩点的分母为零，请正确填写！ ");
    case SheetFault::Overflow:
      return QT_TRANSLATE_NOOP("gpa::texts", "Floating point overflow.");
  }
  // Reached only by a value outside the cases above.
  return "";
}

}  // namespace gpa::texts
