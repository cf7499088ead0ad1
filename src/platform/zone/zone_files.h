// Where the zone database lies, and its table of principal places: what the
// zone providers (zone_database.cpp over CCTZ, c_library_zone.cpp over the C
// library) share.
#pragma once

#include <filesystem>

namespace kelvo {

// TZDIR when set (an absolute path on Linux), else /usr/share/zoneinfo; on
// Windows the folder zoneinfo beside the program. Empty when it cannot be told.
std::filesystem::path ZoneFolder();

}  // namespace kelvo
