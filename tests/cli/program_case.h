#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "run_program.h"

namespace gpa::cli::test {

// One run of the program as a user runs it: files in a scratch folder, the
// arguments, what it must print and the status it must end with.
struct ProgramCase {
  const char* name;
  std::map<std::string, std::string> files;  // name in the folder -> bytes
  std::vector<std::string> arguments;
  int status;
  std::string out;       // exactly; always empty for status 2
  std::string err = "";  // contained in standard error; none at all when empty, unless status 2
  std::string input = "";
};

inline void PrintTo(const ProgramCase& c, std::ostream* os) {
  *os << c.name;
}

// Writes files (name in the folder -> bytes) into a scratch folder.
inline void WriteFiles(const QTemporaryDir& folder,
                       const std::map<std::string, std::string>& files) {
  ASSERT_TRUE(folder.isValid());
  for (const auto& [name, bytes] : files) {
    QFile file(folder.filePath(QString::fromStdString(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
}

inline QStringList ArgumentList(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return list;
}

// Writes the case's files into a scratch folder, runs the program there and
// checks its status and both outputs.
inline void ExpectRunAsCase(const ProgramCase& c) {
  QTemporaryDir folder;
  ASSERT_NO_FATAL_FAILURE(WriteFiles(folder, c.files));
  const QStringList arguments = ArgumentList(c.arguments);
  const Ran ran = RunProgram(arguments, folder.path(), QByteArray::fromStdString(c.input));
  EXPECT_EQ(ran.status, c.status) << ran.err;
  EXPECT_EQ(ran.out, c.out);
  EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
  // A run that succeeds or reports a fault says nothing on standard error
  // beyond what the case names.
  if (c.status != 2 && c.err.empty()) {
    EXPECT_EQ(ran.err, "");
  }
}

}  // namespace gpa::cli::test
