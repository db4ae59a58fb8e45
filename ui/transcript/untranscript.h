#pragma once

#include <QTimer>
#include <QWidget>

#include "ui/transcript/transcript_calculation.h"
#include "ui/transcript/transcript_choices.h"
#include "ui/transcript/transcript_table.h"
#include "ui/transcript/transcript_windows.h"
#include "ui/window/window_layout.h"

class QLabel;
class QSortFilterProxyModel;
class QTableView;
class QStandardItemModel;

namespace gpa {

namespace flat {
class TFlatButton;
class TFlatComboBox;
class TFlatEdit;
class TFlatSpeedButton;
class TFlatTitlebar;
}  // namespace flat

namespace transcript {
class CourseTableModel;
}

// The transcript window: every course row of a whole transcript, each term's
// average and credits and the whole average below, by the command line's
// rules, with its choices as controls. Any number may be open; each releases
// itself when closed and ends with the main window.
class Tfrmtranscript : public QWidget {
  Q_OBJECT

 public:
  explicit Tfrmtranscript(transcript::TranscriptTable table, QWidget* parent = nullptr);
  ~Tfrmtranscript() override;

  const transcript::TranscriptResult& result() const { return result_; }
  // Reads the choices from the controls, remembers them and calculates again.
  void Recalculate();
  // Copies the selected rows (all rows when none is selected) as
  // tab-separated text and as an HTML table.
  void FBcopyClick();
  // Asks for a file and writes the whole transcript as calc -o does.
  void FBexportClick();
  // Replaces the table with the one the clipboard holds.
  void PasteTable();
  void FlatSBcloseClick();
  void FlatSBminClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void createTitlebar();
  void createChoices();
  void createTables();
  void createCommands();
  void showResult();
  void fadeStep();
  void setFadeOpacity(int opacity);
  QLabel* addLabel(const layout::UiText& caption, int left, int top, QWidget* buddy);

  transcript::TranscriptTable table_;
  transcript::TranscriptResult result_;
  flat::TFlatTitlebar* FlatTitlebar1 = nullptr;
  flat::TFlatSpeedButton* FlatSBmin = nullptr;
  flat::TFlatSpeedButton* FlatSBclose = nullptr;
  flat::TFlatEdit* FEdtword = nullptr;
  flat::TFlatEdit* FEdtonly = nullptr;
  flat::TFlatEdit* FEdtexcept = nullptr;
  flat::TFlatComboBox* FCBattempts = nullptr;
  flat::TFlatEdit* FEdtcap = nullptr;
  flat::TFlatComboBox* FCBstudent = nullptr;
  QTableView* TVcourses = nullptr;
  QTableView* TVterms = nullptr;
  QLabel* lblwhole = nullptr;
  flat::TFlatButton* FBcopy = nullptr;
  flat::TFlatButton* FBexport = nullptr;
  transcript::CourseTableModel* courses_ = nullptr;
  QSortFilterProxyModel* sorted_ = nullptr;
  QStandardItemModel* terms_ = nullptr;
  QTimer fade_;
  // The fade's own count (0 to 255), for platforms that show no window opacity.
  int fadeOpacity_ = 255;
  bool closing_ = false;
};

}  // namespace gpa
