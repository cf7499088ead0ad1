// The iCalendar writer over libical.
#pragma once

#include <memory>

#include "platform/ics/ics_writer.h"

namespace kelvo {

std::unique_ptr<IcsWriter> MakeLibicalWriter();

}  // namespace kelvo
