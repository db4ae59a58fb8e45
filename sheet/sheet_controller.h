#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sheet_calculation.h"

namespace gpa {

inline constexpr int kSheetRows = 10;

// What the subject list holds for the course rows: the catalogue position (1
// to 65) of its selected entry, or none while it shows text that is no
// selected entry; `prompt` while that text is its prompt, so that nothing has
// been picked or typed.
struct SubjectSelection {
  std::optional<int> entry;
  bool prompt = false;

  bool operator==(const SubjectSelection&) const = default;
};

// The sheet's state as the controller sees it. Rows are 1 to 10, top to
// bottom. The main window realises it on its controls; tests hold it in plain
// fields. Writing a text never fires a control's events.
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

  // What the subject list shows, and what it holds for the rows.
  virtual std::string SubjectBoxText() const = 0;
  virtual SubjectSelection SubjectBoxSelection() const = 0;

  virtual void EnableLookup() = 0;
};

// How the controller shows what Calculate found. Each call returns once the
// user has closed what it showed.
class SheetPresenter {
 public:
  virtual ~SheetPresenter() = default;

  // The fault that stopped Calculate, shown the way the window shows it.
  virtual void ShowFault(SheetFault fault) = 0;
  // The average's text as Calculate's result.
  virtual void ShowResult(const std::string& numberText) = 0;
};

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
};

// The rules of the course sheet: every command of the main window's sheet,
// run against a SheetView and shown through a SheetPresenter. No command can
// fail; only Calculate shows anything.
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
  // True from the first pick in the subject list on; never reset.
  bool SubjectPicked() const { return subjectPicked_; }

  // Once, at the window's creation: every row loses its code and gets the
  // credit choices; on a date of the semester preset, rows 1 to 7 get its
  // courses and codes and the lookup is enabled.
  void FormCreate(CalendarDate today);
  // An entry was picked: only remembers that one was.
  void FlatCBsubjectClick();
  // A click on row r's course field: enables the lookup once a subject has
  // been picked, then copies the subject list's text and code into the row
  // unless the list shows its prompt or no text.
  void FEdts1Click(int row);
  // A double-click on row r's course field: empties its text and code.
  void FEdts1DblClick(int row);
  // Empties every course text and code; nothing else.
  void FBclearxkClick();
  // Empties every grade text; nothing else.
  void FBclearcjClick();
  // Empties every credit text; the credit choices stay.
  void FBclearxfClick();
  // Gives each row the credit of its code; a row whose course text is empty
  // loses its code first, and a code without a credit keeps the row's credit.
  void FBxfzdjsClick();
  // Shows the sheet's average or the fault that stops it; changes nothing.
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
