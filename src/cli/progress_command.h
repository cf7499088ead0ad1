// kelvo-cli progress [--year HEBREW-YEAR]: the learner's marks of a Hebrew year
// as read from the settings store, which it never writes. Today is the reader's
// today: by the day start stored beside the marks (midnight when none is).
#pragma once

#include <span>
#include <string>

#include "progress/study_progress.h"

namespace kelvo {

// The report's lines: one per month of the year as "MONTH DAYS READ MISSED",
// then "total DAYS READ MISSED", "streak N" and "longest N".
std::string FormatYearProgress(const YearProgress& progress);

int RunProgressCommand(std::span<const std::string> args);

}  // namespace kelvo
