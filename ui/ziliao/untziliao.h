#pragma once

#include <QPointer>
#include <QWidget>

namespace gpa {

namespace flat {
class TFlatButton;
class TFlatSpeedButton;
class TFlatTitlebar;
}  // namespace flat

// The modeless reference window showing the grade reference table. Any number
// may be open; each one's buttons act on that window alone, and any close
// releases it.
class Tfrmziliao : public QWidget {
  Q_OBJECT

 public:
  explicit Tfrmziliao(QWidget* parent = nullptr);

  void FlatButton1Click();
  void FlatSBcloseClick();
  void FlatSBminClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createPicture();
  void createTitlebar();
  void createOkButton();

  QWidget* Image1 = nullptr;
  flat::TFlatTitlebar* FlatTitlebar1 = nullptr;
  flat::TFlatSpeedButton* FlatSBmin = nullptr;
  flat::TFlatSpeedButton* FlatSBclose = nullptr;
  QWidget* Image = nullptr;
  flat::TFlatButton* FlatButton1 = nullptr;
  QWidget* Shape1 = nullptr;
};

// The reference window opened last; null once it has been released.
extern QPointer<Tfrmziliao> frmziliao;

// Creates a new reference window with no owner, stores it in frmziliao, shows
// it at 13, 13 of the available area of the screen that holds the active
// window, raises and activates it, and returns it. Earlier ones stay open.
Tfrmziliao* OpenReferenceWindow();

// Deletes every reference window still open: they end with the program.
void ReleaseReferenceWindows();

}  // namespace gpa
