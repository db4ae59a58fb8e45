// The start-up benchmark's yardstick as a program of its own (floor_window.h).
#include <QApplication>

#include "floor_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  startup::BuildFloorWindow(window);
  window.show();
  return QApplication::exec();
}
