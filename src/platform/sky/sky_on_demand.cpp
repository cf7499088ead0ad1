/*
 * Forwards the sun and zone calls through one table of function pointers kept in a function-local
 * static. Whichever forwarder runs first makes Sky() load the table, and the outcome, good or bad,
 * serves the later ones.
 */
#include "platform/sky/sky_on_demand.h"

#include "calendar/sun_times.h"
#include "platform/modules/module_loader.h"
#include "platform/sky/sky_functions.h"
#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

struct LoadedSky {
    const char* fileName = kSkyModuleFile;
    bool tried = false;
    const SkyFunctions* functions = nullptr;
    std::string problem;
};

LoadedSky& Loaded() {
    static LoadedSky loaded;
    return loaded;
}

// The module's table, loaded at the first call; null when it could not be.
const SkyFunctions* Sky() {
    LoadedSky& loaded = Loaded();
    if (!loaded.tried) {
        // Set before the load, so a failed attempt is not repeated: later calls find the null
        // table and the same problem text.
        loaded.tried = true;
        using Entry = const SkyFunctions* (*)();
        const auto entry = reinterpret_cast<Entry>(
            LoadModuleEntry(loaded.fileName, kSkyModuleEntry, loaded.problem));
        loaded.functions = entry ? entry() : nullptr;
        if (entry && !loaded.functions) loaded.problem = "the module has no functions";
    }
    return loaded.functions;
}

}  // namespace

void UseSkyModuleFile(const char* fileName) {
    LoadedSky& loaded = Loaded();
    // The reset clears tried, the table and the problem together. The name goes in afterwards
    // because the reset puts the default back; only the pointer is kept, so the characters must
    // last until the load.
    loaded = LoadedSky{};
    loaded.fileName = fileName;
}

std::string SkyProblem() {
    // Sky() runs first, so the load has filled in the problem before it is read.
    return Sky() ? std::string() : Loaded().problem;
}

SunDescents SunGoesDownThrough(UnixSeconds nearNoon, const GeoLocation& location,
                               double firstAltitude, double secondAltitude) {
    const SkyFunctions* sky = Sky();
    if (!sky) return {};
    return sky->sunGoesDownThrough(nearNoon, location, firstAltitude, secondAltitude);
}

std::unique_ptr<UtcOffsets> LoadZone(std::string_view name) {
    const SkyFunctions* sky = Sky();
    return sky ? sky->loadZone(name) : nullptr;
}

std::unique_ptr<UtcOffsets> SystemZone() {
    const SkyFunctions* sky = Sky();
    return sky ? sky->systemZone() : nullptr;
}

std::optional<std::string> ReadZonePlaceTable() {
    const SkyFunctions* sky = Sky();
    return sky ? sky->readZonePlaceTable() : std::nullopt;
}

}  // namespace kelvo
