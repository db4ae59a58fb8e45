/*
 * Puts the sheet's messages on screen, converting UTF-8 std::string texts to QString on the way.
 * Captioned notices and results go to the gpa functions of the same names, while plain messages
 * and the overflow report open a centred message box. That box runs through exec(), so the caller
 * waits until the user dismisses it.
 */
#include "main_presenter.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QWindow>

#include "app_texts.h"
#include "qt_text.h"
#include "sheet_messages.h"
#include "show_msg.h"
#include "window_placement.h"

namespace gpa {
namespace {

QString ApplicationTitle() {
  return Text(kApplicationTitle);
}

// A message box that centres itself on the screen holding the active window
// (the primary screen when none is active) once its size is final.
class CentredMessageBox : public QMessageBox {
 public:
  CentredMessageBox(Icon icon, const QString& text)
      : QMessageBox(icon, ApplicationTitle(), text, QMessageBox::Ok) {
    setWindowModality(Qt::ApplicationModal);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    QScreen* screen = QGuiApplication::primaryScreen();
    // focusWindow() is null while no window of the program has the focus; the primary screen then
    // stands.
    if (QWindow* active = QGuiApplication::focusWindow()) screen = active->screen();
    if (screen) move(CentredCorner(screen->geometry(), size(), Centring::CentreOnCentre));
  }
};

}  // namespace

void ShowPlainMessageBox(const QString& text) {
  CentredMessageBox(QMessageBox::NoIcon, text).exec();
}

void ShowOverflowReport() {
  CentredMessageBox(QMessageBox::Critical, Text(SheetFaultMessage(SheetFault::Overflow))).exec();
}

void MainPresenter::ShowMsg(const std::string& caption, const std::string& text) {
  // The gpa:: is needed: inside the class the member hides the free function of the same name.
  gpa::ShowMsg(QString::fromStdString(caption), QString::fromStdString(text));
}

void MainPresenter::ShowResult(const std::string& numberText) {
  gpa::ShowResult(QString::fromStdString(numberText));
}

void MainPresenter::ShowPlainMessage(const std::string& text) {
  ShowPlainMessageBox(QString::fromStdString(text));
}

void MainPresenter::ShowOverflowError() {
  ShowOverflowReport();
}

}  // namespace gpa
