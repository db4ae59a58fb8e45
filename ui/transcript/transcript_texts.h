#pragma once

#include "ui/window/window_layout.h"

// The transcript window's own texts, marked for translation.
namespace gpa::transcript::texts {

inline constexpr const char* kContext = "Tfrmtranscript";

inline constexpr layout::UiText kTitle{kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "成 绩 单")};
inline constexpr layout::UiText kClipboard{kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "剪贴板")};

// The column headings of the course table.
inline constexpr layout::UiText kColumnHeadings[] = {
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "学期")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "课程")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "成绩")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "学分")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "绩点")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "是否计入")},
};
inline constexpr layout::UiText kTermHeadings[] = {
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "学期")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "平均绩点")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "计入学分")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "计入门数")},
};

// Whether a row counts, and why not.
inline constexpr layout::UiText kCounted{kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "计入")};
inline constexpr layout::UiText kEmpty{kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "不计：空行")};
inline constexpr layout::UiText kPassFail{kContext,
                                          QT_TRANSLATE_NOOP("Tfrmtranscript", "不计：两级制")};
inline constexpr layout::UiText kSkipped{kContext,
                                         QT_TRANSLATE_NOOP("Tfrmtranscript", "不计：跳过的词")};
inline constexpr layout::UiText kDropped{kContext,
                                         QT_TRANSLATE_NOOP("Tfrmtranscript", "不计：另一次修读")};
inline constexpr layout::UiText kFiltered{kContext,
                                          QT_TRANSLATE_NOOP("Tfrmtranscript", "不计：已筛除")};
// A term's fault with the line of the row it names.
inline constexpr layout::UiText kFaultAtLine{kContext,
                                             QT_TRANSLATE_NOOP("Tfrmtranscript", "%1（第 %2 行）")};
inline constexpr layout::UiText kNoTerm{kContext,
                                        QT_TRANSLATE_NOOP("Tfrmtranscript", "（无学期）")};

// The whole transcript's line under the terms.
inline constexpr layout::UiText kWhole{
    kContext,
    QT_TRANSLATE_NOOP("Tfrmtranscript", "总平均绩点：%1    计入学分：%2    计入门数：%3")};
inline constexpr layout::UiText kWholeFault{kContext,
                                            QT_TRANSLATE_NOOP("Tfrmtranscript", "总平均绩点：%1")};

// The captions of the choices and commands; "&" marks the accelerator.
inline constexpr layout::UiText kWords{kContext,
                                       QT_TRANSLATE_NOOP("Tfrmtranscript", "成绩词(&W)：")};
inline constexpr layout::UiText kOnly{kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "只计(&O)：")};
inline constexpr layout::UiText kExcept{kContext,
                                        QT_TRANSLATE_NOOP("Tfrmtranscript", "不计(&E)：")};
inline constexpr layout::UiText kAttempts{kContext,
                                          QT_TRANSLATE_NOOP("Tfrmtranscript", "重修(&A)：")};
inline constexpr layout::UiText kCap{kContext,
                                     QT_TRANSLATE_NOOP("Tfrmtranscript", "重修封顶(&P)：")};
inline constexpr layout::UiText kStudent{kContext,
                                         QT_TRANSLATE_NOOP("Tfrmtranscript", "学生(&S)：")};
inline constexpr layout::UiText kCourses{kContext,
                                         QT_TRANSLATE_NOOP("Tfrmtranscript", "课程(&T)：")};
inline constexpr layout::UiText kTerms{kContext,
                                       QT_TRANSLATE_NOOP("Tfrmtranscript", "各学期(&M)：")};
inline constexpr layout::UiText kCopy{kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "复制(&C)")};
inline constexpr layout::UiText kExport{kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "导出(&X)")};
// CSV only while writing a workbook beside QuaZip crashes (libxlsxwriter's zip
// calls land in QuaZip's copy of the same functions); ExportTranscript writes both.
inline constexpr layout::UiText kExportFilter{
    kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)")};

// The attempt rules as the list offers them, in the order all, first, best, last.
inline constexpr layout::UiText kAttemptRules[] = {
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "每次都计")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "只计第一次")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "只计最高")},
    {kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "只计最后一次")},
};
inline constexpr const char* kAttemptValues[] = {"all", "first", "best", "last"};

// Descriptions of the choices for assistive technology and tooltips.
inline constexpr layout::UiText kWordsHelp{
    kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "如 缓考=skip 合格=pass 缺考=0")};
inline constexpr layout::UiText kFilterHelp{
    kContext, QT_TRANSLATE_NOOP("Tfrmtranscript", "如 课程性质=必修；课程类别=公选*")};

}  // namespace gpa::transcript::texts
