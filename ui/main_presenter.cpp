#include "main_presenter.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QWindow>

#include "app_texts.h"
#include "show_msg.h"

namespace gpa {
namespace {

QString ApplicationTitle() {
  return QString::fromUtf8(kApplicationTitle.data(),
                           static_cast<qsizetype>(kApplicationTitle.size()));
}

// Runs the box application-modally, centred on the screen that holds the
// active window (the primary screen when none is active).
void RunCentred(QMessageBox& box) {
  box.setWindowModality(Qt::ApplicationModal);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (QWindow* active = QGuiApplication::focusWindow()) screen = active->screen();
  box.adjustSize();
  if (screen) {
    const QRect area = screen->geometry();
    box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
  }
  box.exec();
}

}  // namespace

void ShowPlainMessageBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
  RunCentred(box);
}

void ShowOverflowReport() {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                  QStringLiteral("Floating point overflow."), QMessageBox::Ok);
  RunCentred(box);
}

void MainPresenter::ShowMsg(const std::string& caption, const std::string& text) {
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
