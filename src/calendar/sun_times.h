// When the sun goes down through a given altitude: sunset (its centre 0.833
// degrees below the horizon, the standard refraction and the sun's radius) and
// nightfall (8.5 degrees below).
//
// The sun's position comes from libnova (VSOP87), brought to the equinox of the
// day by libnova's precession; the moment of crossing is found here (the
// hand-written part is the root finding, not the astronomy). libnova's
// own rise-and-set routines are not used: they take the position referred to
// the J2000 equinox without precession, which puts sunsets of this decade a
// minute and a half early.
#pragma once

#include <optional>

#include "calendar/utc_offsets.h"

namespace kelvo {

// Decimal degrees, north and east positive.
struct GeoLocation {
    double latitude = 0;   // [-90, 90]
    double longitude = 0;  // [-180, 180]
    friend bool operator==(const GeoLocation&, const GeoLocation&) = default;
};

bool IsValidLocation(const GeoLocation& location);

// Altitudes of the sun's centre, in degrees, without refraction.
inline constexpr double kSunsetAltitude = -0.833;
inline constexpr double kNightfallAltitude = -8.5;

// The moment the sun passes the meridian nearest to the given moment.
UnixSeconds SolarNoonNear(UnixSeconds moment, const GeoLocation& location);

// The moment, after the solar noon nearest to `nearNoon`, at which the sun's
// centre goes down through `altitude` before its lowest point that night; none
// when it does not (it stays above all night, or never rose that high at noon).
std::optional<UnixSeconds> SunGoesDown(UnixSeconds nearNoon, const GeoLocation& location,
                                       double altitude);

// The same for two altitudes on one evening, at the cost of little more than one.
struct SunDescents {
    std::optional<UnixSeconds> first;
    std::optional<UnixSeconds> second;
};
SunDescents SunGoesDownThrough(UnixSeconds nearNoon, const GeoLocation& location,
                               double firstAltitude, double secondAltitude);

}  // namespace kelvo
