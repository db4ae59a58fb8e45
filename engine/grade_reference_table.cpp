/*
 * Holds the grade reference as a constant list of cells placed by inclusive row and column ranges.
 * A joined cell is listed once, at its first row: the blank {3, 4, 1, 1} fills column 1 of rows 3
 * and 4, so row 4 lists only columns 0 and 2. The texts are literals, not derived from the bands
 * in grade_scale.cpp, so a change of scale must be made in both.
 */
#include "engine/grade_reference_table.h"

#include <array>

namespace gpa {
namespace {

using enum ReferenceCellStyle;

// Body row n of the table is grid row n + 1.
constexpr std::array kCells = std::to_array<ReferenceCell>({
    {0, 0, 0, 1, "成 绩", Title},
    {0, 1, 2, 2, "绩点", Title},
    {1, 1, 0, 0, "百分制", Scale},
    {1, 1, 1, 1, "五级制、两级制", Scale},

    {2, 2, 0, 0, "100~90", Number},
    {2, 2, 1, 1, "优秀", Word},
    {2, 2, 2, 2, "4.0", Number},
    {3, 3, 0, 0, "89.9~85", Number},
    {3, 4, 1, 1, "", Word},
    {3, 3, 2, 2, "3.7", Number},
    {4, 4, 0, 0, "84.9~82", Number},
    {4, 4, 2, 2, "3.3", Number},
    {5, 5, 0, 0, "81.9~78", Number},
    {5, 5, 1, 1, "良好", Word},
    {5, 5, 2, 2, "3.0", Number},
    {6, 6, 0, 0, "77.9~75", Number},
    {6, 7, 1, 1, "", Word},
    {6, 6, 2, 2, "2.7", Number},
    {7, 7, 0, 0, "74.9~72", Number},
    {7, 7, 2, 2, "2.3", Number},
    {8, 8, 0, 0, "71.9~68", Number},
    {8, 8, 1, 1, "中等", Word},
    {8, 8, 2, 2, "2.0", Number},
    {9, 9, 0, 0, "67.9~66", Number},
    {9, 10, 1, 1, "", Word},
    {9, 9, 2, 2, "1.7", Number},
    {10, 10, 0, 0, "65.9~64", Number},
    {10, 10, 2, 2, "1.5", Number},
    {11, 11, 0, 0, "63.9~60", Number},
    {11, 11, 1, 1, "及格", Word},
    {11, 11, 2, 2, "1.0", Number},
    {12, 12, 0, 0, "<60", Number},
    {12, 12, 1, 1, "不及格", Word},
    {12, 12, 2, 2, "0", Number},
    {13, 14, 0, 0, "", Number},
    {13, 13, 1, 1, "通过", Word},
    {13, 14, 2, 2, "计学分不\n算绩点", Word},
    {14, 14, 1, 1, "不通过", Word},
});

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const ReferenceCell> GradeReferenceTable() {
  return kCells;
}

}  // namespace gpa
