// The principal places of the time-zone database (its zone1970.tab table): each
// zone's name, the coordinates of its principal place and a name to find it by.
//
// ParseZonePlaces reads the table's text; it never reads outside the text and
// skips any line it cannot read whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/sun_times.h"

namespace kelvo {

struct ZonePlace {
    std::string name;  // the zone's last part, underscores as spaces ("New York")
    std::string zone;  // "America/New_York"
    GeoLocation location;
};

// The table's places in its own order. Lines: country codes, a tab, the
// coordinates as ISO 6709 (+DDMM+DDDMM or +DDMMSS+DDDMMSS), a tab, the zone,
// and optionally a tab and comments; lines starting with # are comments. A zone
// listed again keeps its first place.
std::vector<ZonePlace> ParseZonePlaces(std::string_view table);

// The place named by its name or zone, without regard to case; spaces and
// underscores match each other. Null when there is none.
const ZonePlace* FindZonePlace(const std::vector<ZonePlace>& places, std::string_view name);

// Decimal degrees as typed or stored ("31.78", "-0.5", "+12"): digits with at
// most one point and a leading sign, finite, within [-limit, limit].
std::optional<double> ParseDegrees(std::string_view text, double limit);

}  // namespace kelvo
