// The message text: the Song face it is drawn in, solid strokes, a comma that
// reads as a comma, and wrapped lines that do not touch.
#include <QFontInfo>
#include <QLabel>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "ui/msg/message_label.h"
#include "ui/msg/untmsg.h"

using gpa::MessageLabel;
using gpa::Tfrmmsg;

namespace {

const QColor kNavy(0, 0, 128);

// The message label of a shown message window holding `text`, and its pixels.
struct Shown {
  std::unique_ptr<Tfrmmsg> window;
  MessageLabel* label = nullptr;
  QImage pixels;
  QColor background;
};

Shown Show(const QString& text) {
  Shown shown;
  shown.window = std::make_unique<Tfrmmsg>();
  shown.window->setMessage(text);
  shown.window->show();
  if (!QTest::qWaitForWindowExposed(shown.window.get())) qWarning("message window not exposed");
  shown.label = shown.window->findChild<MessageLabel*>(QStringLiteral("lblmsg"));
  if (shown.label == nullptr) qFatal("lblmsg is no MessageLabel");
  shown.pixels = shown.window->grab(shown.label->geometry()).toImage();
  shown.background = shown.window->palette().color(QPalette::Window);
  return shown;
}

// The rows of the image that hold any ink.
QList<bool> InkRows(const QImage& image, const QColor& background) {
  QList<bool> rows;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < image.width() && !ink; ++x) ink = image.pixelColor(x, y) != background;
    rows << ink;
  }
  return rows;
}

// Whether a pixel is nearer the text's navy than the background.
bool IsDark(const QColor& pixel, const QColor& background) {
  const auto distance = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
  };
  return distance(pixel, kNavy) < distance(pixel, background);
}

// Runs of rows with ink, separated by at least one blank row.
int InkBands(const QList<bool>& rows) {
  int bands = 0;
  for (qsizetype y = 0; y < rows.size(); ++y) {
    if (rows[y] && (y == 0 || !rows[y - 1])) ++bands;
  }
  return bands;
}

}  // namespace

class MessageTextTest : public QObject {
  Q_OBJECT

 private slots:
  void drawnInTheSongFaceAtFourteenPixels() {
    const Shown shown = Show(QStringLiteral("您的绩点是："));
    const QFontInfo face(shown.label->font());
    QVERIFY2(QStringList({"AR PL UMing CN", "SimSun", "宋体"}).contains(face.family()),
             qPrintable(face.family()));
    QCOMPARE(face.pixelSize(), 14);
    QVERIFY(shown.label->linePitch() >= 14);
  }

  void wrappedLinesDoNotTouchAndStrokesAreSolid_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << QStringLiteral("很抱歉，但是您填写的学分中有非法字符！") << 1;
    QTest::newRow("two lines") << QStringLiteral("您填写的成绩中有非法数据，请点击资料查看！") << 2;
    QTest::newRow("two lines, brackets and digits")
        << QStringLiteral("很抱歉，您输入的成绩超出范围（0～100），请正确填写！") << 2;
    QTest::newRow("three lines")
        << QStringLiteral(
               "成绩和学分栏是必须的，某一栏您一个数据都没有填写，请填写完整！"
               "成绩和学分栏是必须的，某一栏您")
        << 3;
  }

  void wrappedLinesDoNotTouchAndStrokesAreSolid() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    const Shown shown = Show(text);
    QCOMPARE(InkBands(InkRows(shown.pixels, shown.background)), lines);

    // Every inked pixel is the text's navy: no grey fringes.
    for (int y = 0; y < shown.pixels.height(); ++y) {
      for (int x = 0; x < shown.pixels.width(); ++x) {
        const QColor pixel = shown.pixels.pixelColor(x, y);
        if (pixel != shown.background && pixel != kNavy) {
          QFAIL(qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel.name()).arg(x).arg(y)));
        }
      }
    }
  }

  // A full stop is a dot; the comma has a tail below it, drawn as darkly as
  // its head (a faint tail leaves the eye a dot).
  void fullWidthCommaHasItsTail() {
    const Shown shown = Show(QStringLiteral("，"));
    QRect ink;
    for (int y = 0; y < shown.pixels.height(); ++y) {
      for (int x = 0; x < shown.pixels.width(); ++x) {
        if (IsDark(shown.pixels.pixelColor(x, y), shown.background)) ink |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.height() >= 3 && ink.height() > ink.width(),
             qPrintable(QStringLiteral("comma ink %1 x %2").arg(ink.width()).arg(ink.height())));
  }
};

QTEST_MAIN(MessageTextTest)
#include "tst_msg_text.moc"
