#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;

namespace gpa {

namespace flat {
class TFlatButton;
class TFlatSpeedButton;
class TFlatTitlebar;
}  // namespace flat

// The small modal message window: a caption on a black strip, the musical
// notes, a message text or a large result number, and an OK button. Each
// opening is a new object that releases itself on any close.
class Tfrmmsg : public QDialog {
  Q_OBJECT

 public:
  explicit Tfrmmsg(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  void setMessage(const QString& text);
  void setValue(const QString& value);

  // The result form: the window shows a number.
  bool isResultForm() const;

  // Centres the window on the screen of the window active now, runs it
  // application-modally and returns once it has been closed; the window that
  // was active before becomes active again. The window is gone on return.
  void ShowModal();

  // OK and the strip's close button: close this window, then release it.
  void FlatButton1Click();
  void FlatSBcloseClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createBody();
  void createTitlebar();
  void createOkButton();
  void describeForAccessibility();

  flat::TFlatTitlebar* FlatTitlebar1 = nullptr;
  flat::TFlatSpeedButton* FlatSBclose = nullptr;
  flat::TFlatButton* FlatButton1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* lblyjd = nullptr;
  QLabel* lblmsg = nullptr;
  QLabel* lblcaption = nullptr;
};

// The message window opened last; null once it has been released.
extern QPointer<Tfrmmsg> frmmsg;

}  // namespace gpa
