// Opens and closes a thousand message windows and three hundred reference
// windows the way the user does, and checks that no window outlives its
// closing and that resident memory settles once the caches are warm.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <vector>

#include "main_window.h"
#include "modal_watch.h"
#include "ui/flat/tflatbutton.h"
#include "ui/main/untmain.h"
#include "ui/msg/show_msg.h"
#include "ui/msg/untmsg.h"
#include "ui/ziliao/untziliao.h"

using gpa::frmmsg;
using gpa::frmziliao;
using gpa::Tfrmmain;
using gpa::Tfrmmsg;
using gpa::Tfrmziliao;
using gpa::flat::TFlatButton;
using gpa::testing::MessageWindowWatch;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kMessageWindows = 1000;
constexpr int kMessageWarmUp = 100;
constexpr int kReferenceWindows = 300;
constexpr int kReferenceWarmUp = 30;
constexpr int kSampleEvery = 100;
// Growth allowed after the warm-up: allocator slack, not a window per opening.
constexpr qint64 kSettleBound = 4 * 1024 * 1024;

QtMessageHandler testHandler = nullptr;

// The offscreen screen cannot raise a window or make it translucent; its
// thousands of warnings about that would bury the figures.
void DropPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) {
    return;
  }
  testHandler(type, context, text);
}

// Resident set size of this process, in bytes.
qint64 ResidentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  if (fields.size() < 2) return -1;
  return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

double MiB(qint64 bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// What the event loop does between two user actions: run what is posted and
// delete what asked to be deleted.
void LetTheLoopRun() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename Window>
int LiveWindowsOf() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<Window*>(widget) != nullptr) ++count;
  }
  return count;
}

// Resident memory at the points of a run, printed as one table at the end.
class MemoryLog {
 public:
  explicit MemoryLog(const char* what) : what_(what) {}

  void note(int openings) { samples_.push_back({openings, ResidentBytes()}); }
  qint64 at(int openings) const {
    for (const Sample& sample : samples_) {
      if (sample.openings == openings) return sample.bytes;
    }
    return -1;
  }
  qint64 last() const { return samples_.back().bytes; }

  void print() const {
    std::printf("soak: %s, resident memory (MiB) after N windows:", what_);
    for (const Sample& sample : samples_) {
      std::printf(" %d:%.2f", sample.openings, MiB(sample.bytes));
    }
    std::printf("\n");
    std::fflush(stdout);
  }

 private:
  struct Sample {
    int openings;
    qint64 bytes;
  };
  const char* what_;
  std::vector<Sample> samples_;
};

class PaintSeen : public QObject {
 public:
  explicit PaintSeen(QWidget* window) { window->installEventFilter(this); }
  bool seen() const { return seen_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen_ = true;
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

class tst_Soak : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void messageWindows();
  void referenceWindows();

 private:
  TFlatButton* command(const char* name) const {
    return frmmain_->findChild<TFlatButton*>(QLatin1String(name));
  }

  QPointer<Tfrmmain> frmmain_;
  int topLevelAtStart_ = 0;
};

void tst_Soak::initTestCase() {
  gpa::testing::PinLocale();
  testHandler = qInstallMessageHandler(DropPlatformLimits);
  std::printf("soak: resident memory at start %.2f MiB%s\n", MiB(ResidentBytes()),
              kSanitized ? " (sanitized build: the memory bound is not checked)" : "");
  // A day outside the semester preset, so that the sheet starts empty.
  frmmain_ = gpa::testing::ShowMainWindow(gpa::testing::kOrdinaryDay).release();
  gpa::frmmain = frmmain_;
  QVERIFY(frmmain_->isActiveWindow());
  // Let the fade-in finish.
  QTRY_COMPARE(frmmain_->AlphaBlendValue(), std::uint8_t{255});
  LetTheLoopRun();
  topLevelAtStart_ = static_cast<int>(QApplication::topLevelWidgets().size());
  std::printf("soak: main window shown, resident memory %.2f MiB, %d top-level widgets\n",
              MiB(ResidentBytes()), topLevelAtStart_);
}

void tst_Soak::cleanupTestCase() {
  delete frmmain_;
}

// Each message window is opened by one of the program's own ways, alternately:
// a plain message, a result, and the About command of the main window.
void tst_Soak::messageWindows() {
  TFlatButton* const about = command("FBabout");
  QVERIFY(about != nullptr);
  const std::vector<std::function<void()>> openings{
      [] { gpa::ShowMsg(QStringLiteral("提示"), QStringLiteral("请输入成绩！")); },
      [] { gpa::ShowResult(QStringLiteral("3.456")); },
      [about] { QTest::mouseClick(about, Qt::LeftButton); },
  };

  MemoryLog memory("message windows");
  memory.note(0);
  for (int i = 1; i <= kMessageWindows; ++i) {
    // Once the window has painted itself, its OK button is clicked from inside its modal run.
    MessageWindowWatch presser(
        [](Tfrmmsg* window) {
          auto* ok = window->findChild<TFlatButton*>(QStringLiteral("FlatButton1"));
          if (ok != nullptr) QTest::mouseClick(ok, Qt::LeftButton);
        },
        /*afterPaint=*/true);
    openings[static_cast<std::size_t>(i) % openings.size()]();
    QVERIFY2(presser.seen(), qPrintable(QStringLiteral("window %1 never came up").arg(i)));
    QVERIFY2(presser.closedInside(), qPrintable(QStringLiteral("OK left window %1 open").arg(i)));
    LetTheLoopRun();
    QVERIFY2(frmmsg.isNull(), qPrintable(QStringLiteral("window %1 was not released").arg(i)));
    if (i == kMessageWarmUp || i % kSampleEvery == 0) memory.note(i);
  }
  memory.print();

  QCOMPARE(LiveWindowsOf<Tfrmmsg>(), 0);
  QCOMPARE(static_cast<int>(QApplication::topLevelWidgets().size()), topLevelAtStart_);
  const qint64 growth = memory.last() - memory.at(kMessageWarmUp);
  std::printf("soak: message windows, growth after warm-up %.2f MiB\n", MiB(growth));
  if (!kSanitized) QCOMPARE_LT(growth, kSettleBound);
}

void tst_Soak::referenceWindows() {
  TFlatButton* const reference = command("FBzl");
  QVERIFY(reference != nullptr);

  MemoryLog memory("reference windows");
  memory.note(0);
  for (int i = 1; i <= kReferenceWindows; ++i) {
    const QPointer<Tfrmziliao> before = frmziliao;
    QTest::mouseClick(reference, Qt::LeftButton);
    const QPointer<Tfrmziliao> window = frmziliao;
    QVERIFY2(window && window != before && window->isVisible(),
             qPrintable(QStringLiteral("reference window %1 did not open").arg(i)));
    PaintSeen paint(window);
    QVERIFY(QTest::qWaitFor([&] { return paint.seen(); }, 5000));

    auto* ok = window->findChild<TFlatButton*>(QStringLiteral("FlatButton1"));
    QVERIFY(ok != nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(window.isNull() || !window->isVisible());
    LetTheLoopRun();
    QVERIFY2(window.isNull(), qPrintable(QStringLiteral("window %1 was not released").arg(i)));
    if (i == kReferenceWarmUp || i % kSampleEvery == 0) memory.note(i);
  }
  memory.print();

  QCOMPARE(LiveWindowsOf<Tfrmziliao>(), 0);
  QCOMPARE(static_cast<int>(QApplication::topLevelWidgets().size()), topLevelAtStart_);
  const qint64 growth = memory.last() - memory.at(kReferenceWarmUp);
  std::printf("soak: reference windows, growth after warm-up %.2f MiB\n", MiB(growth));
  if (!kSanitized) QCOMPARE_LT(growth, kSettleBound);
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
