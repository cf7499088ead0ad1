// Zones through the C library, for the command line on Linux: the zone in
// force is TZ, which glibc reads from the same compiled zoneinfo files as CCTZ
// does (TZDIR, else /usr/share/zoneinfo), so the program maps no zone library
// of its own. The two agree on every zone of the database's table from 1850 to
// 2200.
//
// TZ belongs to the process: a zone sets it (and calls tzset) when it is asked
// for an offset while another zone is in force, so zones may be used in turn,
// and the system's zone is TZ as the program found it. The C library's own local
// time (the local clock's) follows the zone last asked until the system's zone
// is asked again. Only a program with one thread may use these zones.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "platform/files/open_file.h"
#include "platform/zone/zone_database.h"
#include "platform/zone/zone_files.h"

namespace kelvo {
namespace {

// TZ as the program was started with, or none: the system's own zone.
const std::optional<std::string>& StartingTz() {
    static const std::optional<std::string> tz = []() -> std::optional<std::string> {
        const char* value = std::getenv("TZ");
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    }();
    return tz;
}

class CLibraryOffsets final : public UtcOffsets {
  public:
    explicit CLibraryOffsets(std::optional<std::string> tz) : tz_(std::move(tz)) {}

    int32_t OffsetAt(UnixSeconds moment) const override {
        PutInForce();
        const auto t = static_cast<std::time_t>(moment);
        std::tm local{};
        if (localtime_r(&t, &local) == nullptr) return 0;
        return static_cast<int32_t>(local.tm_gmtoff);
    }

  private:
    void PutInForce() const {
        // The TZ value in force, once one was set here.
        static std::optional<std::optional<std::string>> inForce;
        if (inForce && *inForce == tz_) return;
        StartingTz();
        if (tz_) {
            setenv("TZ", tz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        inForce = tz_;
    }

    std::optional<std::string> tz_;  // none: TZ unset, the system's /etc/localtime
};

}  // namespace

std::unique_ptr<UtcOffsets> LoadZone(std::string_view name) {
    // An empty name or one that climbs out of the database is no zone's name.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) {
        return nullptr;
    }
    // The C library takes a zone it cannot read for UTC: the file is looked at
    // here, and only a compiled zone file counts.
    const std::filesystem::path path = ZoneFolder() / std::string(name);
    const OwnedFile file(OpenFile(path, "rb"));
    char magic[4] = {};
    if (!file || std::fread(magic, 1, sizeof magic, file.get()) != sizeof magic ||
        std::string_view(magic, sizeof magic) != "TZif") {
        return nullptr;
    }
    return std::make_unique<CLibraryOffsets>(":" + path.string());
}

std::unique_ptr<UtcOffsets> SystemZone() {
    return std::make_unique<CLibraryOffsets>(StartingTz());
}

}  // namespace kelvo
