// The order in which a flat edit taking the focus reports to assistive
// technology: its focus first, once, then the caret and selection that taking
// it moved. A screen reader that hears the caret first follows it into the
// field silently and then passes over the focus as one it already has; one
// that hears the focus twice drops the first report as a duplicate.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QVBoxLayout>
#include <QtTest>
#include <vector>

#include "ui/flat/tflatedit.h"

namespace {

struct Reported {
  QObject* object;
  QAccessible::Event type;
};

std::vector<Reported> reported;

// Installed before any flat edit exists: the program's own handler, installed
// with the first flat edit, hands every event on to this one.
void Record(QAccessibleEvent* event) {
  reported.push_back({event->object(), event->type()});
}

bool IsTextEvent(QAccessible::Event type) {
  return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged;
}

}  // namespace

class FocusOrderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // As when a screen reader runs: only then does Qt report focus changes.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (platform == nullptr) QSKIP("this platform reports nothing to assistive technology");
    platform->setActive(true);
    QAccessible::installUpdateHandler(&Record);
  }

  void focusComesFirstAndOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab from the field before") << "tab";
    QTest::newRow("Shift+Tab from the field after") << "backtab";
    QTest::newRow("focus given by code") << "code";
    QTest::newRow("a click") << "click";
  }

  void focusComesFirstAndOnce() {
    QFETCH(QString, how);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new gpa::flat::TFlatEdit(&window);
    auto* field = new gpa::flat::TFlatEdit(&window);
    auto* after = new gpa::flat::TFlatEdit(&window);
    for (gpa::flat::TFlatEdit* edit : {before, field, after}) {
      edit->setText(QStringLiteral("85"));
      layout->addWidget(edit);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
    (how == "backtab" ? after : before)->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!field->hasFocus() && window.focusWidget() != nullptr);
    QCoreApplication::processEvents();
    reported.clear();

    if (how == "tab") QTest::keyClick(before, Qt::Key_Tab);
    if (how == "backtab") QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    if (how == "code") field->setFocus(Qt::OtherFocusReason);
    if (how == "click") QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(field->hasFocus());
    QCoreApplication::processEvents();

    std::vector<QAccessible::Event> ofField;
    for (const Reported& r : reported) {
      if (r.object == field) ofField.push_back(r.type);
    }
    const auto focusReports = std::count(ofField.begin(), ofField.end(), QAccessible::Focus);
    QCOMPARE(focusReports, 1);
    const auto focus = std::find(ofField.begin(), ofField.end(), QAccessible::Focus);
    QVERIFY2(std::none_of(ofField.begin(), focus, IsTextEvent), "caret or selection first");
    QVERIFY2(std::any_of(focus, ofField.end(), IsTextEvent), "taking the focus moved no caret");
  }
};

QTEST_MAIN(FocusOrderTest)
#include "tst_a11y_focus_order.moc"
