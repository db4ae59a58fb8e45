#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/calc_options.h"
#include "cli/report.h"
#include "ui/transcript/transcript_choices.h"
#include "ui/transcript/transcript_table.h"

namespace gpa::transcript {

// One course row as the window lists it, with the verdict of the whole
// transcript's calculation.
struct CourseLine {
  std::string term;
  cli::DetailLine detail;
};

// What a transcript comes to under the choices: each row, each term's
// figures (calc with --by on the term column) and the whole (calc on the
// file), with the command line's rules, rounding and texts.
struct TranscriptResult {
  std::string problem;  // the table or the choices cannot be used: nothing else is set
  std::vector<std::string> students;  // in order of first row; empty without a student column
  std::string student;                // the one shown
  std::vector<CourseLine> courses;
  std::vector<cli::ReportLine> terms;  // `group` is the term
  cli::ReportLine whole;
  cli::ReportLayout layout;  // for writing the whole as calc -o does
};

TranscriptResult CalculateTranscript(const TranscriptTable& table,
                                     const TranscriptChoices& choices);

// The calc settings that the choices stand for, or an error text.
std::optional<std::string> SettingsOfChoices(const TranscriptChoices& choices,
                                             const std::string& source,
                                             cli::CalcSettings& settings);

// Writes the whole transcript with its rows to an .xlsx or .csv file as
// `calc --details -o FILE` does; an error text when it cannot.
std::optional<std::string> ExportTranscript(const TranscriptResult& result,
                                            const std::string& path);

}  // namespace gpa::transcript
