// Workbooks that cannot be opened again by name: a FIFO, a process
// substitution, standard input. Each is copied to a private temporary file
// that no folder shows, so that the temporary folder stays empty.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

namespace gpa::cli::test {
namespace {

struct PipeCase {
  const char* name;
  const char* script;  // bash, in the fixtures' folder; $P is the program, $T a fresh folder
  std::string out;
};

void PrintTo(const PipeCase& c, std::ostream* os) {
  *os << c.name;
}

class PipeTest : public testing::TestWithParam<PipeCase> {};

TEST_P(PipeTest, ReadsTheCopyAndLeavesNothing) {
  const PipeCase& c = GetParam();
  QTemporaryDir fifos;
  QTemporaryDir temporary;  // the program's TMPDIR, which must stay empty
  QProcess process;
  process.setWorkingDirectory(QString::fromLocal8Bit(std::getenv("GPA_WORKBOOKS")));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("P"), QStringLiteral(GPA_PROGRAM));
  environment.insert(QStringLiteral("T"), fifos.path());
  environment.insert(QStringLiteral("TMPDIR"), temporary.path());
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  process.setProcessEnvironment(environment);
  process.start(
      QStringLiteral("/bin/bash"),
      {QStringLiteral("-c"), QStringLiteral("set -o pipefail; ") + QString::fromUtf8(c.script)});
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(-1));  // the test's TIMEOUT guards a hang
  EXPECT_EQ(process.exitCode(), 1) << process.readAllStandardError().toStdString();
  EXPECT_EQ(process.readAllStandardOutput().toStdString(), c.out);
  EXPECT_TRUE(
      QDir(temporary.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, PipeTest,
    testing::Values(
        PipeCase{"Fifo",
                 "mkfifo $T/book && { cat titled.xlsx > $T/book & } && "
                 "$P calc --format json $T/book | grep -o '\"courses\":[0-9]*'",
                 "\"courses\":3\n"},
        PipeCase{"ProcessSubstitution",
                 "$P calc --format json <(cat gnumeric.ods) | grep -o '\"courses\":[0-9]*'",
                 "\"courses\":3\n"},
        PipeCase{"StandardInput",
                 "$P calc --format json - < gnumeric.xls | grep -o '\"courses\":[0-9]*'",
                 "\"courses\":3\n"}),
    [](const testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gpa::cli::test
