#include <QApplication>

#include "untmain.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  gpa::SetProgramTitle();
  gpa::frmmain = new gpa::Tfrmmain;
  gpa::frmmain->show();
  const int status = QApplication::exec();
  delete gpa::frmmain;
  return status;
}
