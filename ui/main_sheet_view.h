#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "sheet_controller.h"

class QTimer;
class QWidget;

namespace gpa {

namespace flat {
class TFlatButton;
class TFlatComboBox;
class TFlatEdit;
}  // namespace flat

// The sheet on the main window's controls: row r is the r-th field of each
// column's group box, counted in creation order; the course field's tag holds
// the row's subject code. Texts are read from the controls when asked.
class MainSheetView : public SheetView {
 public:
  struct Controls {
    QWidget* courseColumn = nullptr;
    QWidget* gradeColumn = nullptr;
    QWidget* creditColumn = nullptr;
    flat::TFlatComboBox* subjectBox = nullptr;
    flat::TFlatButton* lookupButton = nullptr;
    QTimer* fadeInTimer = nullptr;
    QTimer* fadeOutTimer = nullptr;
  };

  // The three columns must each hold their ten fields already.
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
  std::optional<int> SubjectBoxSelection() const override;
  void EnableLookup() override;
  void StartFadeIn() override;

 private:
  flat::TFlatEdit* course(int row) const;
  flat::TFlatEdit* grade(int row) const;
  flat::TFlatComboBox* credit(int row) const;

  std::array<flat::TFlatEdit*, kSheetRows> courses_{};
  std::array<flat::TFlatEdit*, kSheetRows> grades_{};
  std::array<flat::TFlatComboBox*, kSheetRows> credits_{};
  flat::TFlatComboBox* subjectBox_;
  flat::TFlatButton* lookupButton_;
  QTimer* fadeInTimer_;
  QTimer* fadeOutTimer_;
};

}  // namespace gpa
