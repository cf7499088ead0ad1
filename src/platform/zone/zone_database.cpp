// Zones through CCTZ, which reads the compiled zoneinfo files of the system's
// tzdata (TZDIR, else /usr/share/zoneinfo) and caches each zone it loads.
#include "platform/zone/zone_database.h"

#include <cctz/time_zone.h>

#include <cstdlib>
#include <fstream>

namespace kelvo {
namespace {

class CctzOffsets final : public UtcOffsets {
  public:
    explicit CctzOffsets(cctz::time_zone zone) : zone_(zone) {}
    int32_t OffsetAt(UnixSeconds moment) const override {
        return zone_.lookup(cctz::time_point<cctz::seconds>(cctz::seconds(moment))).offset;
    }

  private:
    cctz::time_zone zone_;
};

// The table is larger than a few kilobytes only when something else sits there.
constexpr std::streamsize kMaxTableBytes = 1 << 20;

std::optional<std::string> ReadTable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(static_cast<size_t>(kMaxTableBytes) + 1, '\0');
    file.read(text.data(), kMaxTableBytes + 1);
    const std::streamsize got = file.gcount();
    if (got > kMaxTableBytes || file.bad()) return std::nullopt;
    text.resize(static_cast<size_t>(got));
    return text;
}

}  // namespace

std::unique_ptr<UtcOffsets> LoadZone(std::string_view name) {
    // An empty name or one that climbs out of the database is no zone's name.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) {
        return nullptr;
    }
    cctz::time_zone zone;
    if (!cctz::load_time_zone(std::string(name), &zone)) return nullptr;
    return std::make_unique<CctzOffsets>(zone);
}

std::unique_ptr<UtcOffsets> SystemZone() {
    return std::make_unique<CctzOffsets>(cctz::local_time_zone());
}

std::optional<std::string> ReadZonePlaceTable() {
    const char* dir = std::getenv("TZDIR");
    const std::string folder = dir != nullptr && dir[0] == '/' ? dir : "/usr/share/zoneinfo";
    auto text = ReadTable(folder + "/zone1970.tab");
    if (!text) return std::nullopt;
    // zone.tab adds the zones that zone1970.tab folds into a neighbour's
    // (Europe/Copenhagen into Europe/Berlin), each with its own place.
    if (const auto more = ReadTable(folder + "/zone.tab")) *text += "\n" + *more;
    return text;
}

}  // namespace kelvo
