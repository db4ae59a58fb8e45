#pragma once

#include <ostream>

#include "cli/calc_options.h"
#include "cli/groups.h"
#include "cli/parted_reading.h"

namespace gpa::cli {

// Writes every group's line, as WriteReportLine writes them one by one, the
// groups spent: for many groups on several threads, each making the text of
// a run of groups, written in order. Whether some group has a fault.
bool WriteGroupLines(Groups& groups, const CalcSettings& settings, const PartPlan& plan,
                     std::ostream& out);

}  // namespace gpa::cli
