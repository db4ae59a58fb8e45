#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sheet/sheet_controller.h"

namespace gpa {

namespace flat {
class TFlatButton;
class TFlatComboBox;
class TFlatEdit;
}  // namespace flat

// The sheet on the main window's controls: row r is the r-th field of each
// column, as the window created them; the course field's tag holds the row's
// subject code. Texts are read from the controls when asked.
class MainSheetView : public SheetView {
 public:
  struct Controls {
    std::array<flat::TFlatEdit*, kSheetRows> courses{};  // [0] is row 1
    std::array<flat::TFlatEdit*, kSheetRows> grades{};
    std::array<flat::TFlatComboBox*, kSheetRows> credits{};
    flat::TFlatComboBox* subjectBox = nullptr;
    flat::TFlatButton* lookupButton = nullptr;
  };

  explicit MainSheetView(const Controls& controls);

  std::string CourseText(int row) const override;
  void SetCourseText(int row, const std::string& text) override;
  std::int32_t SubjectCode(int row) const override;
  void SetSubjectCode(int row, std::int32_t code) override;
  std::string GradeText(int row) const override;
  void SetGradeText(int row, const std::string& text) override;
  std::string CreditText(int row) const override;
  void SetCreditText(int row, const std::string& text) override;
  void AppendCreditChoice(int row, const std::string& text) override;
  void SetCreditChoice(int row, int index, const std::string& text) override;
  std::string SubjectBoxText() const override;
  // The prompt is the text the list shows at creation; the same text typed by
  // the user is the prompt too.
  SubjectSelection SubjectBoxSelection() const override;
  void EnableLookup() override;

 private:
  flat::TFlatEdit* course(int row) const;
  flat::TFlatEdit* grade(int row) const;
  flat::TFlatComboBox* credit(int row) const;

  Controls controls_;
};

}  // namespace gpa
