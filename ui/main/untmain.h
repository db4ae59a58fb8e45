#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sheet/sheet_controller.h"
#include "ui/main/main_layout.h"
#include "ui/msg/show_msg.h"

class QLabel;
class QTimer;

namespace gpa {

namespace flat {
class TFlatButton;
class TFlatComboBox;
class TFlatEdit;
class TFlatGroupBox;
class TFlatHint;
class TFlatPanel;
class TFlatSpeedButton;
class TFlatTitlebar;
}  // namespace flat

class AcceleratorDispatch;
class LinkLabel;
class MainPresenter;
class MainSheetView;

// Sets the title under which the system lists the program.
void SetProgramTitle();

// The main window: a borderless 545 x 380 window with its own green title
// strip, the course sheet of ten rows and the command column. It fades in
// when created and fades out before it closes; closing it ends the program.
// Sheet events go to the SheetController's commands of the same names.
class Tfrmmain : public QWidget {
  Q_OBJECT

 public:
  // The date decides the semester preset; it is read once, here.
  explicit Tfrmmain(QDate today = QDate::currentDate(), QWidget* parent = nullptr);
  ~Tfrmmain() override;

  // The window's opacity, 0 (invisible) to 255 (opaque); 5 at creation. The
  // window shows it where the platform offers window opacity.
  std::uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void setAlphaBlendValue(std::uint8_t value);

  // The decimal separator Calculate reads and writes numbers with.
  char32_t DecimalSeparator() const { return controller_->DecimalSeparator(); }

  void FlatCBsubjectClick();
  void FEdts1Click(flat::TFlatEdit* sender);
  void FEdts1DblClick(flat::TFlatEdit* sender);
  void FBxfzdjsClick();
  void FBjsClick();
  void FBclearxkClick();
  void FBclearcjClick();
  void FBclearxfClick();
  void FBzlClick();
  void FBaboutClick();
  // The close button and Exit: start the fade-out, which closes the window.
  void FlatSBcloseClick();
  void FlatSBminClick();
  void lblmailClick();
  void timershowTimer();
  void timerexitTimer();
  // The first show centres the window on its screen.
  void setVisible(bool visible) override;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createTitlebar();
  void createPanel();
  void createSheetColumns();
  void createSubjectBox();
  void createCommandButtons();
  void createTimers();
  void createHint();
  // Switches the fade-in on and the fade-out off.
  void startFadeIn();
  void setTabOrderOfFields();
  void connectSheetEvents();
  void runCommand(mainlayout::Command command);
  void readDecimalSeparator();
  int rowOf(const flat::TFlatEdit* courseField) const;
  void restoreWindowsMinimizedWithProgram();

  flat::TFlatTitlebar* FlatTitlebar1 = nullptr;
  flat::TFlatSpeedButton* FlatSBmin = nullptr;
  flat::TFlatSpeedButton* FlatSBclose = nullptr;
  QLabel* Image = nullptr;
  flat::TFlatPanel* FlatPanel1 = nullptr;
  LinkLabel* lblmail = nullptr;
  flat::TFlatGroupBox* FlatGBxk = nullptr;
  std::array<flat::TFlatEdit*, kSheetRows> FEdts{};
  flat::TFlatComboBox* FlatCBsubject = nullptr;
  flat::TFlatGroupBox* FlatGBcj = nullptr;
  std::array<flat::TFlatEdit*, kSheetRows> Fedtcj{};
  flat::TFlatGroupBox* FlatGBxf = nullptr;
  std::array<flat::TFlatComboBox*, kSheetRows> FCBxf{};
  std::vector<flat::TFlatButton*> commandButtons_;  // in creation order
  flat::TFlatButton* FBxfzdjs = nullptr;
  QTimer* timershow = nullptr;
  QTimer* timerexit = nullptr;
  flat::TFlatHint* FlatHint = nullptr;

  std::uint8_t alphaBlendValue_ = 5;
  bool positioned_ = false;
  std::vector<QPointer<QWidget>> minimizedWithProgram_;
  std::unique_ptr<MainSheetView> view_;
  std::unique_ptr<MainPresenter> presenter_;
  std::unique_ptr<SheetController> controller_;
  AcceleratorDispatch* accelerators_ = nullptr;
};

// The main window; set by start-up, null once it is gone.
extern QPointer<Tfrmmain> frmmain;

}  // namespace gpa
