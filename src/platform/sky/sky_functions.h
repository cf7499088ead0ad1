// The sky module's table: the functions of calendar/sun_times.h and
// platform/zone/zone_database.h that the reader calls, as the module
// (sky_module.cpp, kelvo-sky.so) hands them to the reader's forwarders
// (sky_on_demand.cpp). Module and reader are built together, so the table is
// passed as it stands, C++ types and all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/sun_times.h"
#include "calendar/utc_offsets.h"

namespace kelvo {

inline constexpr char kSkyModuleFile[] = "kelvo-sky.so";
inline constexpr char kSkyModuleEntry[] = "kelvo_sky_functions";

struct SkyFunctions {
    SunDescents (*sunGoesDownThrough)(UnixSeconds nearNoon, const GeoLocation& location,
                                      double firstAltitude, double secondAltitude);
    std::unique_ptr<UtcOffsets> (*loadZone)(std::string_view name);
    std::unique_ptr<UtcOffsets> (*systemZone)();
    std::optional<std::string> (*readZonePlaceTable)();
};

}  // namespace kelvo
