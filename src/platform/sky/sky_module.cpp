// The sky module: the sun's times over libnova and the zone database over CCTZ
// in a shared object of their own, so that the reader maps them only when it
// first needs a sunset or a zone (sky_on_demand.cpp loads it). Its one entry
// point (kSkyModuleEntry) returns the table of their functions.
#include "platform/sky/sky_functions.h"
#include "platform/zone/zone_database.h"

extern "C" __attribute__((visibility("default"))) const kelvo::SkyFunctions* kelvo_sky_functions() {
    static const kelvo::SkyFunctions functions{kelvo::SunGoesDownThrough, kelvo::LoadZone,
                                               kelvo::SystemZone, kelvo::ReadZonePlaceTable};
    return &functions;
}
