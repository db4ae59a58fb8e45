#include "ui/main/main_presenter.h"

#include <QMessageBox>
#include <QScreen>
#include <QString>

#include "texts/messages.h"
#include "texts/program_texts.h"
#include "ui/msg/show_msg.h"
#include "ui/window/window_placement.h"

namespace gpa {
namespace {

QString ApplicationTitle() {
  return texts::Tr(texts::kProgramTitle);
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
    if (QScreen* screen = ScreenOfActiveWindow())
      move(CentredCorner(screen->geometry(), size(), Centring::CentreOnCentre));
  }
};

}  // namespace

void MainPresenter::ShowFault(SheetFault fault) {
  const QString text = texts::Tr(texts::SheetFaultMessage(fault));
  switch (fault) {
    case SheetFault::ZeroCreditSum:
      // The plain box: no icon, one OK button.
      CentredMessageBox(QMessageBox::NoIcon, text).exec();
      return;
    case SheetFault::Overflow:
      // The application's error report.
      CentredMessageBox(QMessageBox::Critical, text).exec();
      return;
    default:
      ShowMsg(texts::Tr(texts::kNoticeCaption), text);
      return;
  }
}

void MainPresenter::ShowResult(const std::string& numberText) {
  gpa::ShowResult(QString::fromStdString(numberText));
}

}  // namespace gpa
