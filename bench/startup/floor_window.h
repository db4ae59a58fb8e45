#pragma once

// The yardstick of the start-up benchmarks: the least a Qt Widgets program does
// to put a window like the main window on the screen, built from Qt's stock
// controls: the same size, the same 38 inputs (ten course and ten grade
// fields, ten credit boxes, eight command buttons) and Chinese captions, so
// that both pay for the same fonts and the same number of controls.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace startup {

namespace floor_window {

inline constexpr int kRows = 10;
inline constexpr int kRowPitch = 28;

template <typename Field>
void AddColumn(QWidget* window, const QString& caption, QRect box, int fieldWidth) {
  auto* group = new QGroupBox(caption, window);
  group->setGeometry(box);
  for (int row = 0; row < kRows; ++row) {
    auto* field = new Field(group);
    field->setGeometry(8, 20 + kRowPitch * row, fieldWidth, 21);
  }
}

}  // namespace floor_window

// Fills `window` (not yet shown) with the yardstick's controls.
inline void BuildFloorWindow(QWidget& window) {
  using floor_window::AddColumn;
  window.setWindowTitle(QStringLiteral("绩点计算程序"));
  window.resize(545, 380);
  AddColumn<QLineEdit>(&window, QStringLiteral("学科"), {8, 67, 205, 305}, 190);
  AddColumn<QLineEdit>(&window, QStringLiteral("成绩"), {220, 67, 93, 305}, 77);
  AddColumn<QComboBox>(&window, QStringLiteral("学分"), {320, 67, 97, 305}, 81);
  const std::array<QString, 8> commands{
      QStringLiteral("学分自动检索(&A)"), QStringLiteral("计  算(&C)"),
      QStringLiteral("清除学科(&K)"),     QStringLiteral("清除成绩(&J)"),
      QStringLiteral("清除学分(&F)"),     QStringLiteral("资  料(&Z)"),
      QStringLiteral("退  出(&X)"),       QStringLiteral("关  于(&A)")};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    auto* button = new QPushButton(commands[i], &window);
    button->setGeometry(424, 77 + 36 * static_cast<int>(i), 113, 37);
  }
}

}  // namespace startup
