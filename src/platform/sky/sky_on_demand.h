// The reader's sun times and zones on first use: the functions of
// calendar/sun_times.h and platform/zone/zone_database.h that it calls forward
// to the sky module (kelvo-sky.so), loaded at the first call and kept, so that
// libnova and CCTZ are not mapped at start. Without the module they answer none
// (no sun times, no zone) and SkyProblem() says why.
#pragma once

namespace kelvo {

// For tests: the module's file name from now on (the next call loads it
// afresh; a module loaded before stays mapped).
void UseSkyModuleFile(const char* fileName);

}  // namespace kelvo
