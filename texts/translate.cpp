/*
 * Looks texts up under kContext; one without a translation returns unchanged.
 */
#include "texts/translate.h"

#include <QCoreApplication>

namespace gpa::texts {

QString Tr(const char* text) {
  return QCoreApplication::translate(kContext, text);
}

}  // namespace gpa::texts
