// The windows grabbed at the device pixel ratio of the screen (QT_SCALE_FACTOR, one run per
// factor): every frame of a flat control and every line of the reference table is whole and
// one even width in device pixels, and the icons and glyphs have pixels of their own at
// ratio 2 instead of blurred or doubled pictures.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "engine/grade_reference_table.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/flat/tflatgroupbox.h"
#include "ui/flat/tflatpanel.h"
#include "ui/flat/tflatspeedbutton.h"
#include "ui/main/untmain.h"
#include "ui/msg/untmsg.h"
#include "ui/transcript/transcript_table.h"
#include "ui/transcript/untranscript.h"
#include "ui/ziliao/reference_picture.h"
#include "ui/ziliao/untziliao.h"

namespace {

// One frame to look at: its control, the part of the control the frame runs round, and its
// colours.
struct Frame {
  QRect rect;  // in the control
  QColor topLeft;
  QColor bottomRight;
};

Frame FrameOf(QWidget* control) {
  using namespace gpa::flat;
  const QRect all = control->rect();
  if (auto* edit = qobject_cast<TFlatEdit*>(control)) {
    return {all, edit->colorBorder(), edit->colorBorder()};
  }
  if (auto* box = qobject_cast<TFlatComboBox*>(control)) {
    return {all, box->colorBorder(), box->colorBorder()};
  }
  if (auto* group = qobject_cast<TFlatGroupBox*>(control)) {
    const int top = QFontMetrics(group->font()).height() / 2;
    return {all.adjusted(0, top, 0, 0), group->colorBorder(), group->colorBorder()};
  }
  if (auto* panel = qobject_cast<TFlatPanel*>(control)) {
    return {all, panel->colorHighLight(), panel->colorShadow()};
  }
  if (auto* button = qobject_cast<TFlatButtonBase*>(control)) {
    return {all, button->colorBorder(), button->colorBorder()};
  }
  return {};
}

// The device pixels a fill of the logical rectangle of the window covers.
QRect DeviceRect(const QRect& logical, qreal ratio) {
  return QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
               QPoint(qRound((logical.right() + 1) * ratio) - 1,
                      qRound((logical.bottom() + 1) * ratio) - 1));
}

// How many pixels from `from` on, stepping by `step`, have the colour of `from`.
int RunLength(const QImage& image, QPoint from, QPoint step) {
  const QRgb colour = image.pixel(from);
  int length = 0;
  for (QPoint p = from; image.valid(p) && image.pixel(p) == colour; p += step) ++length;
  return length;
}

int ExpectedLineWidth(qreal ratio) {
  return std::max(1, qRound(ratio));
}

QString Name(QRgb colour) {
  return QColor(colour).name();
}

// Checks one frame in the grab of its window: at several places along each edge, the line
// starts at the edge of the control's device pixels, has the edge's colour and is exactly
// one line width deep.
void VerifyFrame(const QImage& grab, QWidget* control, qreal ratio) {
  const Frame frame = FrameOf(control);
  QVERIFY2(frame.topLeft.isValid(), qPrintable(control->objectName()));
  const QRect d = DeviceRect(
      QRect(control->mapTo(control->window(), frame.rect.topLeft()), frame.rect.size()), ratio);
  const int width = ExpectedLineWidth(ratio);
  struct Edge {
    const char* name;
    QPoint start;  // the outer pixel of the edge's first probe
    QPoint along;  // from one probe to the next, as a fraction of the edge
    QPoint inward;
    QColor colour;
  };
  const Edge edges[] = {
      {"top", {d.left(), d.top()}, {d.width(), 0}, {0, 1}, frame.topLeft},
      {"left", {d.left(), d.top()}, {0, d.height()}, {1, 0}, frame.topLeft},
      {"bottom", {d.left(), d.bottom()}, {d.width(), 0}, {0, -1}, frame.bottomRight},
      {"right", {d.right(), d.top()}, {0, d.height()}, {-1, 0}, frame.bottomRight},
  };
  // Past the corners, clear of the group box's caption at the top left.
  for (const qreal at : {0.55, 0.7, 0.85, 0.95}) {
    for (const Edge& edge : edges) {
      const int length = edge.along.x() + edge.along.y();
      const int offset = std::clamp(qRound(at * length), width + 1, length - width - 2);
      QPoint probe = edge.start + edge.along / length * offset;
      // Where a logical pixel spans more device pixels than a line is wide, the bottom and
      // right lines may lie that many pixels in from the edge.
      const bool far = edge.inward.x() < 0 || edge.inward.y() < 0;
      for (int slack = far ? qCeil(ratio) - width : 0;
           slack > 0 && grab.pixel(probe) != edge.colour.rgb(); --slack) {
        probe += edge.inward;
      }
      const QString where =
          QStringLiteral("%1 %2 edge at %3").arg(control->objectName(), edge.name).arg(at);
      QVERIFY2(grab.pixel(probe) == edge.colour.rgb(),
               qPrintable(where + QStringLiteral(": ") + Name(grab.pixel(probe)) +
                          QStringLiteral(" instead of ") + edge.colour.name()));
      QVERIFY2(RunLength(grab, probe, edge.inward) == width,
               qPrintable(where + QStringLiteral(": line %1 device pixels wide instead of %2")
                                      .arg(RunLength(grab, probe, edge.inward))
                                      .arg(width)));
    }
  }
}

// The lengths of the runs of black pixels along a line of the picture.
QList<int> BlackRuns(const QImage& image, QPoint from, QPoint step, int count) {
  QList<int> runs;
  int run = 0;
  for (int i = 0; i < count; ++i) {
    const bool black = image.pixel(from + step * i) == qRgb(0, 0, 0);
    if (black) ++run;
    if ((!black || i + 1 == count) && run > 0) {
      runs << run;
      run = 0;
    }
  }
  return runs;
}

// Whether every aligned 2 x 2 block of the device rectangle has one colour, as in a picture
// enlarged by pixel doubling.
bool PixelDoubled(const QImage& image, const QRect& device) {
  for (int y = device.top(); y + 1 <= device.bottom(); y += 2) {
    for (int x = device.left(); x + 1 <= device.right(); x += 2) {
      const QRgb c = image.pixel(x, y);
      if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
          image.pixel(x + 1, y + 1) != c) {
        return false;
      }
    }
  }
  return true;
}

QImage Grab(QWidget* window) {
  return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void framesAreWholeAndEven_data();
  void framesAreWholeAndEven();
  void referenceTableLinesAreEven_data();
  void referenceTableLinesAreEven();
  void iconsHaveTheirOwnPixels();
  void stripGlyphsAreNotDoubled_data();
  void stripGlyphsAreNotDoubled();
  void transcriptFillsItsDevicePixels();
  void transcriptStripIsDrawnAcross();

 private:
  QWidget* window(const QString& name) const;

  qreal ratio_ = 1;
  std::unique_ptr<gpa::Tfrmmain> main_;
  std::unique_ptr<gpa::Tfrmmsg> message_;
  std::unique_ptr<gpa::Tfrmziliao> reference_;
  std::unique_ptr<gpa::Tfrmtranscript> transcript_;
};

void HiDpiTest::initTestCase() {
  main_ = std::make_unique<gpa::Tfrmmain>(QDate(2010, 9, 1));
  main_->show();
  QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  message_ = std::make_unique<gpa::Tfrmmsg>();
  message_->setCaption(QStringLiteral("提示"));
  message_->setMessage(QStringLiteral("请填写成绩！"));
  message_->show();
  QVERIFY(QTest::qWaitForWindowExposed(message_.get()));
  reference_ = std::make_unique<gpa::Tfrmziliao>();
  reference_->show();
  QVERIFY(QTest::qWaitForWindowExposed(reference_.get()));
  // The transcript window's choices come from the settings: none of the user's.
  QStandardPaths::setTestModeEnabled(true);
  QSettings().clear();
  transcript_ = std::make_unique<gpa::Tfrmtranscript>(
      gpa::transcript::TableFromTabText(QStringLiteral("学期\t课程\t成绩\t学分\n"
                                                       "2023秋\t高等数学\t90\t4\n"
                                                       "2023秋\t体育\t通过\t1\n"
                                                       "2024春\t大学物理\t良好\t3\n"),
                                        QStringLiteral("剪贴板")));
  transcript_->show();
  QVERIFY(QTest::qWaitForWindowExposed(transcript_.get()));
  ratio_ = main_->devicePixelRatio();
  QCOMPARE(ratio_, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
  QCOMPARE(main_->grab().devicePixelRatio(), ratio_);
}

void HiDpiTest::cleanupTestCase() {
  transcript_.reset();
  reference_.reset();
  message_.reset();
  main_.reset();
}

QWidget* HiDpiTest::window(const QString& name) const {
  if (name == QStringLiteral("main")) return main_.get();
  if (name == QStringLiteral("message")) return message_.get();
  if (name == QStringLiteral("transcript")) return transcript_.get();
  return reference_.get();
}

void HiDpiTest::framesAreWholeAndEven_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("control");
  QTest::newRow("course field (edit, focused)") << "main"
                                                << "FEdts1";
  QTest::newRow("grade field (edit)") << "main"
                                      << "Fedtcj4";
  QTest::newRow("credit box (combo box)") << "main"
                                          << "FCBxf7";
  QTest::newRow("subject box (combo box)") << "main"
                                           << "FlatCBsubject";
  QTest::newRow("grade column (group box)") << "main"
                                            << "FlatGBcj";
  QTest::newRow("credit column (group box)") << "main"
                                             << "FlatGBxf";
  QTest::newRow("panel") << "main"
                         << "FlatPanel1";
  QTest::newRow("calculate (button)") << "main"
                                      << "FBjs";
  QTest::newRow("minimize (strip button)") << "main"
                                           << "FlatSBmin";
  QTest::newRow("message OK (button)") << "message"
                                       << "FlatButton1";
  QTest::newRow("message close (strip button)") << "message"
                                                << "FlatSBclose";
  QTest::newRow("reference OK (button)") << "reference"
                                         << "FlatButton1";
  QTest::newRow("reference close (strip button)") << "reference"
                                                  << "FlatSBclose";
  QTest::newRow("transcript word field (edit)") << "transcript"
                                                << "FEdtword";
  QTest::newRow("transcript retake cap (edit)") << "transcript"
                                                << "FEdtcap";
  QTest::newRow("transcript retake rule (combo box)") << "transcript"
                                                      << "FCBattempts";
  QTest::newRow("transcript student (combo box)") << "transcript"
                                                  << "FCBstudent";
  QTest::newRow("transcript copy (button)") << "transcript"
                                            << "FBcopy";
  QTest::newRow("transcript export (button)") << "transcript"
                                              << "FBexport";
  QTest::newRow("transcript close (strip button)") << "transcript"
                                                   << "FlatSBclose";
}

void HiDpiTest::framesAreWholeAndEven() {
  QFETCH(QString, window);
  QFETCH(QString, control);
  QWidget* const frame = this->window(window);
  auto* widget = frame->findChild<QWidget*>(control);
  QVERIFY(widget != nullptr);
  VerifyFrame(Grab(frame), widget, ratio_);
}

void HiDpiTest::referenceTableLinesAreEven_data() {
  QTest::addColumn<QPoint>("from");  // in the picture, logical pixels
  QTest::addColumn<QPoint>("step");
  QTest::addColumn<int>("row");     // of the table the scan runs along, or -1
  QTest::addColumn<int>("column");  // of the table the scan runs down, or -1
  // Left of the first column's centred texts: the top line of each of its cells and the
  // bottom line.
  QTest::newRow("down the first column") << QPoint(5, 0) << QPoint(0, 1) << -1 << 0;
  // Above the headings' texts: the left line of each heading and the right line.
  QTest::newRow("across the headings") << QPoint(0, 35) << QPoint(1, 0) << 1 << -1;
}

void HiDpiTest::referenceTableLinesAreEven() {
  QFETCH(QPoint, from);
  QFETCH(QPoint, step);
  QFETCH(int, row);
  QFETCH(int, column);
  int lines = 1;
  for (const gpa::ReferenceCell& cell : gpa::GradeReferenceTable()) {
    if ((cell.firstRow <= row && row <= cell.lastRow) ||
        (cell.firstColumn <= column && column <= cell.lastColumn)) {
      ++lines;
    }
  }
  QWidget* picture = reference_->findChild<QWidget*>(QStringLiteral("Image1"));
  QVERIFY(picture != nullptr);
  const QImage grab = Grab(reference_.get());
  // The black band below the picture covers its last pixel row.
  const QRect device = DeviceRect(QRect(picture->mapTo(reference_.get(), QPoint(0, 0)),
                                        gpa::kReferencePictureSize - QSize(0, 1)),
                                  ratio_)
                           .intersected(grab.rect());
  const QPoint origin =
      DeviceRect(QRect(picture->mapTo(reference_.get(), from), QSize(1, 1)), ratio_).topLeft();
  const QPoint start(step.x() != 0 ? device.left() : origin.x(),
                     step.y() != 0 ? device.top() : origin.y());
  const int count = step.x() != 0 ? device.width() : device.height();
  const QList<int> runs = BlackRuns(grab, start, step, count);
  QVERIFY2(runs.size() == lines, qPrintable(QDebug::toString(runs)));
  for (const int run : runs) QCOMPARE(run, ExpectedLineWidth(ratio_));
}

void HiDpiTest::iconsHaveTheirOwnPixels() {
  // The title icons are scaled into their 25-pixel boxes: their pictures must hold at least
  // the device pixels they cover, so that they are only ever scaled down.
  for (QWidget* window :
       {static_cast<QWidget*>(main_.get()), static_cast<QWidget*>(reference_.get()),
        static_cast<QWidget*>(transcript_.get())}) {
    auto* icon = window->findChild<QLabel*>(QStringLiteral("Image"));
    QVERIFY(icon != nullptr);
    QVERIFY2(icon->pixmap().width() >= icon->width() * ratio_,
             qPrintable(QStringLiteral("%1 pixels for %2 device pixels")
                            .arg(icon->pixmap().width())
                            .arg(icon->width() * ratio_)));
  }
  // The notes icon is shown at its size: one picture pixel to each device pixel.
  auto* notes = message_->findChild<QLabel*>(QStringLiteral("Image1"));
  QVERIFY(notes != nullptr);
  QCOMPARE(notes->pixmap().devicePixelRatio(), ratio_);
  QCOMPARE(notes->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
  if (ratio_ != 2) return;
  // At ratio 2 the notes have finer edges than the small picture doubled.
  const QRect device =
      DeviceRect(QRect(notes->mapTo(message_.get(), QPoint(0, 0)), QSize(32, 32)), ratio_);
  QVERIFY(!PixelDoubled(Grab(message_.get()), device));
}

void HiDpiTest::stripGlyphsAreNotDoubled_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("button");
  QTest::newRow("main close") << "main"
                              << "FlatSBclose";
  QTest::newRow("main minimize") << "main"
                                 << "FlatSBmin";
  QTest::newRow("message close") << "message"
                                 << "FlatSBclose";
  QTest::newRow("reference minimize") << "reference"
                                      << "FlatSBmin";
  QTest::newRow("transcript close") << "transcript"
                                    << "FlatSBclose";
  QTest::newRow("transcript minimize") << "transcript"
                                       << "FlatSBmin";
}

void HiDpiTest::stripGlyphsAreNotDoubled() {
  QFETCH(QString, window);
  QFETCH(QString, button);
  QWidget* const frame = this->window(window);
  auto* glyphButton = frame->findChild<gpa::flat::TFlatSpeedButton*>(button);
  QVERIFY(glyphButton != nullptr);
  const QSize size = glyphButton->glyph().deviceIndependentSize().toSize();
  QCOMPARE(size, QSize(16, 16));
  if (ratio_ != 2) QSKIP("pixel doubling shows at ratio 2");
  const QPoint topLeft((glyphButton->width() - size.width()) / 2,
                       (glyphButton->height() - size.height()) / 2);
  const QRect device = DeviceRect(QRect(glyphButton->mapTo(frame, topLeft), size), ratio_);
  const QImage grab = Grab(frame);
  // The glyph is there (red strokes), drawn pixel for pixel from its picture for the ratio:
  // every pixel has a colour of the picture or of the ground behind it (a smooth enlargement
  // brings colours between them), and it is not the small glyph doubled.
  QSet<QRgb> allowed{grab.pixel(device.topLeft() - QPoint(1, 1))};
  const QImage picture = glyphButton->glyph();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) allowed.insert(picture.pixel(x, y) | 0xFF000000);
  }
  int red = 0;
  for (int y = device.top(); y <= device.bottom(); ++y) {
    for (int x = device.left(); x <= device.right(); ++x) {
      const QColor c = grab.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 130 && c.blue() < 130) ++red;
      QVERIFY2(allowed.contains(c.rgb()),
               qPrintable(QStringLiteral("%1 at %2,%3").arg(c.name()).arg(x).arg(y)));
    }
  }
  QVERIFY(red > 0);
  QVERIFY(!PixelDoubled(grab, device));
}

void HiDpiTest::transcriptFillsItsDevicePixels() {
  // The grab covers the window's device pixels exactly. Under the strip no device column
  // is left white, and the window's last device column and row, where a rounded size
  // would leave pixels unpainted, are drawn all the way: no white pixel in them.
  const QImage grab = Grab(transcript_.get());
  QCOMPARE(grab.size(), DeviceRect(transcript_->rect(), ratio_).size());
  const QRgb white = qRgb(255, 255, 255);
  auto* strip = transcript_->findChild<QWidget*>(QStringLiteral("FlatTitlebar1"));
  QVERIFY(strip != nullptr);
  const int body = DeviceRect(strip->geometry(), ratio_).bottom() + 1;
  for (int x = 0; x < grab.width(); ++x) {
    int y = body;
    while (y < grab.height() && grab.pixel(x, y) == white) ++y;
    QVERIFY2(y < grab.height(), qPrintable(QStringLiteral("device column %1 is white").arg(x)));
  }
  const int right = grab.width() - 1;
  const int bottom = grab.height() - 1;
  for (int y = 0; y < grab.height(); ++y) {
    QVERIFY2(grab.pixel(right, y) != white,
             qPrintable(QStringLiteral("white at %1,%2").arg(right).arg(y)));
  }
  for (int x = 0; x < grab.width(); ++x) {
    QVERIFY2(grab.pixel(x, bottom) != white,
             qPrintable(QStringLiteral("white at %1,%2").arg(x).arg(bottom)));
  }
}

void HiDpiTest::transcriptStripIsDrawnAcross() {
  // The strip's first and last device rows are its green from the icon to the minimize
  // button, over every device pixel the strip covers.
  auto* strip = transcript_->findChild<QWidget*>(QStringLiteral("FlatTitlebar1"));
  auto* icon = transcript_->findChild<QWidget*>(QStringLiteral("Image"));
  auto* minimize = transcript_->findChild<QWidget*>(QStringLiteral("FlatSBmin"));
  QVERIFY(strip != nullptr && icon != nullptr && minimize != nullptr);
  const QImage grab = Grab(transcript_.get());
  const QRect device = DeviceRect(strip->geometry(), ratio_);
  const int from = DeviceRect(icon->geometry(), ratio_).right() + 1;
  const int to = DeviceRect(minimize->geometry(), ratio_).left() - 1;
  QVERIFY(from < to);
  const QRgb green = QColor(gpa::flat::colors::kGreen).rgb();
  for (const int y : {device.top(), device.bottom()}) {
    for (int x = from; x <= to; ++x) {
      QVERIFY2(grab.pixel(x, y) == green,
               qPrintable(QStringLiteral("%1 at %2,%3").arg(Name(grab.pixel(x, y))).arg(x).arg(y)));
    }
  }
}

QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
