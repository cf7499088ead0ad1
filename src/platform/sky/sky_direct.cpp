// The sun's times and the zones linked in (sun_times, zone_database): always
// there.
#include "platform/zone/zone_database.h"

namespace kelvo {

std::string SkyProblem() {
    return {};
}

}  // namespace kelvo
