// The main window as a window: placement, the fades tick by tick, close and
// Exit, minimizing the whole program.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include "main_window.h"
#include "ui/window/platform_capabilities.h"
#include "ui/ziliao/untziliao.h"

using namespace gpa;
using namespace gpa::testing;

namespace {

QTimer* Timer(QWidget* window, const char* name) {
  return Control<QTimer>(window, name);
}

// What the window shows at an opacity: the platform's window opacity where it has one, else
// the window stays opaque.
double Shown(int opacity) {
  return PlatformSetsWindowOpacity() ? opacity / 255.0 : 1.0;
}

QList<int> FadeInTicks(Tfrmmain& window, int ticks) {
  QList<int> seen;
  for (int i = 0; i < ticks; ++i) {
    window.timershowTimer();
    seen << window.AlphaBlendValue();
  }
  return seen;
}

QList<int> FadeOutTicks(Tfrmmain& window, int ticks) {
  QList<int> seen;
  for (int i = 0; i < ticks; ++i) {
    window.timerexitTimer();
    seen << window.AlphaBlendValue();
  }
  return seen;
}

}  // namespace

class MainShellTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PinLocale(); }
  // Platforms without window opacity (offscreen, Wayland) hear no request for it.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("opacity"))); }

  void creationStartsTheFadeIn() {
    Tfrmmain window(kOrdinaryDay);
    QCOMPARE(window.AlphaBlendValue(), 5);
    QCOMPARE(window.windowOpacity(), Shown(5));
    QTimer* show = Timer(&window, "timershow");
    QTimer* exit = Timer(&window, "timerexit");
    QVERIFY(show->isActive());
    QVERIFY(!exit->isActive());
    for (QTimer* timer : {show, exit}) QCOMPARE(timer->timerType(), Qt::PreciseTimer);
  }

  // Every tick of either fade shows its opacity at once.
  void eachTickShowsItsOpacity() {
    Tfrmmain window(kOrdinaryDay);
    for (int tick = 0; tick < 10; ++tick) {
      window.timershowTimer();
      QCOMPARE(window.windowOpacity(), Shown(window.AlphaBlendValue()));
    }
    QCOMPARE(window.windowOpacity(), Shown(255));
    for (int tick = 0; tick < 10; ++tick) {
      window.timerexitTimer();
      QCOMPARE(window.windowOpacity(), Shown(window.AlphaBlendValue()));
    }
    QCOMPARE(window.windowOpacity(), Shown(5));
  }

  void shownCentredOnTheScreen() {
    // A Wayland compositor places every window itself; a program cannot.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
      QSKIP("the compositor places windows on Wayland");
    }
    auto window = ShowMainWindow();
    const QRect screen = window->screen()->geometry();
    QCOMPARE(window->frameGeometry().topLeft(), QPoint(screen.x() + (screen.width() - 545) / 2,
                                                       screen.y() + (screen.height() - 380) / 2));
  }

  // The handlers are stepped by hand: no event loop runs, so the timers never tick.
  void fadeInTickByTick() {
    Tfrmmain window(kOrdinaryDay);
    QCOMPARE(FadeInTicks(window, 10), (QList<int>{30, 55, 80, 105, 130, 155, 180, 205, 230, 255}));
    QVERIFY(Timer(&window, "timershow")->isActive());
    QCOMPARE(FadeInTicks(window, 1), QList<int>{255});
    QVERIFY(!Timer(&window, "timershow")->isActive());
    QCOMPARE(window.windowOpacity(), 1.0);
  }

  void closeFadesOutThenCloses_data() {
    QTest::addColumn<bool>("pressAgain");
    QTest::newRow("close once") << false;
    QTest::newRow("close, then Exit during the fade-out") << true;
  }

  void closeFadesOutThenCloses() {
    QFETCH(bool, pressAgain);
    auto window = ShowMainWindow();
    FadeInTicks(*window, 11);
    window->FlatSBcloseClick();
    QVERIFY(Timer(window.get(), "timerexit")->isActive());
    QList<int> seen = FadeOutTicks(*window, 3);
    if (pressAgain) Control<QAbstractButton>(window.get(), "FBexit")->click();
    seen += FadeOutTicks(*window, 7);
    QCOMPARE(seen, (QList<int>{230, 205, 180, 155, 130, 105, 80, 55, 30, 5}));
    QVERIFY(window->isVisible());
    window->timerexitTimer();
    QVERIFY(!window->isVisible());
    QVERIFY(!Timer(window.get(), "timerexit")->isActive());
    QCOMPARE(window->AlphaBlendValue(), 5);
  }

  void closeDuringTheFadeInRunsDownFromWhereItIs() {
    auto window = ShowMainWindow();
    // The event loop that showed the window may have ticked already: start
    // the fade-in again from where creation leaves it.
    window->setAlphaBlendValue(5);
    Timer(window.get(), "timershow")->start();
    FadeInTicks(*window, 4);
    QCOMPARE(window->AlphaBlendValue(), 105);
    window->FlatSBcloseClick();
    QVERIFY(!Timer(window.get(), "timershow")->isActive());
    QVERIFY(Timer(window.get(), "timerexit")->isActive());
    QCOMPARE(FadeOutTicks(*window, 4), (QList<int>{80, 55, 30, 5}));
    QVERIFY(window->isVisible());
    window->timerexitTimer();
    QVERIFY(!window->isVisible());
  }

  // With the event loop running, the timers do the same on their own.
  void timersFadeInAndCloseOnTheirOwn() {
    auto window = ShowMainWindow();
    QTRY_COMPARE(window->AlphaBlendValue(), 255);
    QTRY_VERIFY(!Timer(window.get(), "timershow")->isActive());
    QTest::mouseClick(Control<QWidget>(window.get(), "FlatSBclose"), Qt::LeftButton);
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(window->AlphaBlendValue(), 5);

    // Outside the application's loop the quit request is void: modal runs go on.
    QCoreApplication::processEvents();
    ModalWatch watch;
    ShowMsg(QStringLiteral("提示"), QStringLiteral("still running"));
    QVERIFY(watch.seen());
  }

  void closingEndsTheProgramWithReferenceWindowsOpen() {
    auto window = ShowMainWindow();
    // Quitting closes the reference window, which then releases itself.
    const QPointer<Tfrmziliao> reference = OpenReferenceWindow();
    auto release = qScopeGuard([&reference] { delete reference; });
    QTimer::singleShot(0, window.get(), &Tfrmmain::FlatSBcloseClick);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
  }

  void minimizeTakesEveryWindowAlongAndRestoreBringsThemBack() {
    auto window = ShowMainWindow();
    QPointer<Tfrmziliao> reference = OpenReferenceWindow();
    QVERIFY(reference && reference->isVisible());
    QTest::mouseClick(Control<QWidget>(window.get(), "FlatSBmin"), Qt::LeftButton);
    QVERIFY(window->isMinimized());
    QVERIFY(reference->isMinimized());
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("绩点计算程序"));

    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    QVERIFY(!window->isMinimized());
    QVERIFY(!reference->isMinimized());
    QVERIFY(reference->isVisible());
    delete reference;
  }
};

QTEST_MAIN(MainShellTest)
#include "tst_main_shell.moc"
