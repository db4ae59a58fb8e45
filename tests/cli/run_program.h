#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <string>

namespace gpa::cli::test {

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the installed-style program (the window's binary, which hands the
// command line to its helper) with no display of any kind in its
// environment, in `directory`, feeding `input` to its standard input, with
// `variables` ("NAME=VALUE") added to its environment.
inline Ran RunProgram(const QStringList& arguments, const QString& directory = {},
                      const QByteArray& input = {}, const QStringList& variables = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  for (const QString& variable : variables) {
    environment.insert(variable.section(QLatin1Char('='), 0, 0),
                       variable.section(QLatin1Char('='), 1));
  }
  process.setProcessEnvironment(environment);
  if (!directory.isEmpty()) process.setWorkingDirectory(directory);
  process.start(QStringLiteral(GPA_PROGRAM), arguments);
  process.waitForStarted();
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(60000);
  Ran ran;
  ran.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  ran.out = process.readAllStandardOutput().toStdString();
  ran.err = process.readAllStandardError().toStdString();
  return ran;
}

}  // namespace gpa::cli::test
