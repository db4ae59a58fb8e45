// The command line's tests run inside a QCoreApplication, as the command does.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral("test"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
