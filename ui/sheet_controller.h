#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheet_calculation.h"

namespace gpa {

inline constexpr int kSheetRows = 10;

// The sheet's state as the controller sees it. Rows are 1 to 10, top to
// bottom. The main window realises it on its controls; CourseSheet holds it in
// plain fields for tests. Writing a text never fires a control's events.
class SheetView {
 public:
  virtual ~SheetView() = default;

  virtual std::string CourseText(int row) const = 0;
  virtual void SetCourseText(int row, const std::string& text) = 0;
  virtual std::int32_t SubjectCode(int row) const = 0;
  virtual void SetSubjectCode(int row, std::int32_t code) = 0;
  virtual std::string GradeText(int row) const = 0;
  virtual void SetGradeText(int row, const std::string& text) = 0;
  virtual std::string CreditText(int row) const = 0;
  virtual void SetCreditText(int row, const std::string& text) = 0;
  virtual void AppendCreditChoice(int row, const std::string& text) = 0;
  // Rewrites the text of the choice at `index` (0 is the first) of row r; the
  // row's credit text stays as it is.
  virtual void SetCreditChoice(int row, int index, const std::string& text) = 0;

  // What the subject list shows, and the selected catalogue position (1 to
  // 65), or nothing while its text is not a selected entry.
  virtual std::string SubjectBoxText() const = 0;
  virtual std::optional<int> SubjectBoxSelection() const = 0;

  virtual void EnableLookup() = 0;
  // Switches the fade-in timer on and the fade-out timer off.
  virtual void StartFadeIn() = 0;
};

// How the controller shows what Calculate found. Each call returns once the
// user has closed what it showed.
class SheetPresenter {
 public:
  virtual ~SheetPresenter() = default;

  virtual void ShowMsg(const std::string& caption, const std::string& text) = 0;
  virtual void ShowResult(const std::string& numberText) = 0;
  // The toolkit's plain message box titled with the application title.
  virtual void ShowPlainMessage(const std::string& text) = 0;
  // The application's error report for a value beyond the 32-bit float range.
  virtual void ShowOverflowError() = 0;

  // Shows a fault of Calculate the way the window does: the message window
  // captioned "提示" for the six notices, the plain box for the zero credit
  // sum, the error report for an overflow.
  void ShowFault(SheetFault fault);
};

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
};

// The rules of the course sheet: every command of the main window's sheet,
// run against a SheetView and shown through a SheetPresenter.
class SheetController {
 public:
  SheetController(SheetView& view, SheetPresenter& presenter);

  // The regional decimal separator, read by the window at start and again
  // whenever the regional settings change. The credit choices and the credits
  // the lookup writes use it, so that Calculate accepts every credit the
  // program offers; a change after creation rewrites the offered choices but
  // no credit already in the sheet.
  void SetDecimalSeparator(char32_t separator);
  char32_t DecimalSeparator() const { return decimalSeparator_; }
  bool SubjectPicked() const { return subjectPicked_; }

  void FormCreate(CalendarDate today);
  void FlatCBsubjectClick();
  void FEdts1Click(int row);
  void FEdts1DblClick(int row);
  void FBclearxkClick();
  void FBclearcjClick();
  void FBclearxfClick();
  void FBxfzdjsClick();
  void FBjsClick();

 private:
  // A catalogue number text ("2.5") as the sheet shows it.
  std::string Regional(std::string_view pointText) const;

  SheetView& view_;
  SheetPresenter& presenter_;
  char32_t decimalSeparator_ = U'.';
  bool subjectPicked_ = false;
  bool choicesOffered_ = false;
};

}  // namespace gpa
