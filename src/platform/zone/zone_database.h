// The system's time-zone database: zones by name (their offsets from UTC at any
// moment, read through CCTZ from the zoneinfo files) and the table of the
// database's principal places. The database is TZDIR, else /usr/share/zoneinfo
// (on Windows the folder zoneinfo beside the program).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/utc_offsets.h"

namespace kelvo {

// The zone of that name ("Europe/Paris", "UTC"), or nothing when the database
// has none.
std::unique_ptr<UtcOffsets> LoadZone(std::string_view name);

// The system's own zone (TZ, else /etc/localtime; UTC when neither is usable;
// the active time zone on Windows).
std::unique_ptr<UtcOffsets> SystemZone();

// The text of the database's tables of principal places (zone1970.tab, then
// zone.tab, each line a place's coordinates and zone), or nothing when
// zone1970.tab cannot be read.
std::optional<std::string> ReadZonePlaceTable();

// Why the zones and the sun's times (calendar/sun_times.h) cannot be had: empty
// where they can. The reader loads them from a module on first use
// (platform/sky/sky_on_demand.h); without it this is the loader's reason, and the
// functions here and there answer none (no zone, no sunset).
std::string SkyProblem();

}  // namespace kelvo
