// The check of a place's coordinates, apart from the sun's position
// (sun_times.cpp), so that what only checks a place does not need libnova.
#include "calendar/sun_times.h"

#include <cmath>

namespace kelvo {

bool IsValidLocation(const GeoLocation& location) {
    return std::isfinite(location.latitude) && std::isfinite(location.longitude) &&
           location.latitude >= -90 && location.latitude <= 90 && location.longitude >= -180 &&
           location.longitude <= 180;
}

}  // namespace kelvo
