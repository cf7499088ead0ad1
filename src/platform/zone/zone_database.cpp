// Zones through CCTZ, which reads the compiled zoneinfo files of the system's
// tzdata (TZDIR, else /usr/share/zoneinfo) and caches each zone it loads.
//
// Windows has no zoneinfo folder: the database is the one installed beside the
// program (a folder zoneinfo, or TZDIR), read by the copy of CCTZ that abseil
// carries (the library built for MinGW), and the system's own zone is the
// active Windows time zone, read through the Windows time-zone API.
#include "platform/zone/zone_database.h"

#ifdef _WIN32
#include <windows.h>

#include "absl/time/internal/cctz/include/cctz/time_zone.h"
#include "platform/zone/zone_files.h"
namespace cctz = absl::time_internal::cctz;
#else
#include <cctz/time_zone.h>
#endif

#include <string>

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

#ifdef _WIN32

// CCTZ opens its files by narrow names through TZDIR: the folder's name in
// the ANSI code page, or its short form where that code page cannot hold it.
void PointCctzAtZoneFolder() {
    static const bool done = [] {
        std::wstring folder = ZoneFolder().wstring();
        if (folder.empty()) return true;
        auto narrow = [](const std::wstring& wide) -> std::string {
            BOOL lost = FALSE;
            const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1,
                                                 nullptr, 0, nullptr, &lost);
            if (size <= 0 || lost) return {};
            std::string text(static_cast<size_t>(size), '\0');
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, text.data(), size,
                                nullptr, &lost);
            text.resize(static_cast<size_t>(size - 1));
            return lost ? std::string() : text;
        };
        std::string name = narrow(folder);
        if (name.empty()) {
            std::wstring shortName(MAX_PATH, L'\0');
            const DWORD length = GetShortPathNameW(folder.c_str(), shortName.data(), MAX_PATH);
            if (length > 0 && length < MAX_PATH) {
                shortName.resize(length);
                name = narrow(shortName);
            }
        }
        if (!name.empty()) _putenv_s("TZDIR", name.c_str());
        return true;
    }();
    (void)done;
}

constexpr int64_t kTicksPerSecond = 10000000;                // FILETIME counts 100 ns ticks
constexpr int64_t kUnixEpochInTicks = 116444736000000000LL;  // 1970-01-01 since 1601-01-01

// The active Windows time zone as it was when read: its rules for the year of
// a moment (dynamic summer-time data where the system has it), applied to it.
class WindowsZoneOffsets final : public UtcOffsets {
  public:
    WindowsZoneOffsets() {
        if (GetDynamicTimeZoneInformation(&zone_) == TIME_ZONE_ID_INVALID) valid_ = false;
    }
    int32_t OffsetAt(UnixSeconds moment) const override {
        // FILETIME holds 1601 to 30827; outside that the standard offset.
        const int32_t standard = -60 * static_cast<int32_t>(zone_.Bias + zone_.StandardBias);
        constexpr int64_t kFirst = -11644473600LL;
        constexpr int64_t kLast = 910692730000LL;
        if (!valid_ || moment < kFirst || moment > kLast) return standard;
        const int64_t ticks = moment * kTicksPerSecond + kUnixEpochInTicks;
        FILETIME utcTime;
        utcTime.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
        utcTime.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
        SYSTEMTIME utc;
        SYSTEMTIME local;
        FILETIME localTime;
        TIME_ZONE_INFORMATION rules;
        if (!FileTimeToSystemTime(&utcTime, &utc) ||
            !GetTimeZoneInformationForYear(utc.wYear, &zone_, &rules) ||
            !SystemTimeToTzSpecificLocalTime(&rules, &utc, &local) ||
            !SystemTimeToFileTime(&local, &localTime)) {
            return standard;
        }
        const int64_t localTicks = static_cast<int64_t>(
            (static_cast<uint64_t>(localTime.dwHighDateTime) << 32) | localTime.dwLowDateTime);
        return static_cast<int32_t>((localTicks - ticks) / kTicksPerSecond);
    }

  private:
    // The call that reads a year's rules takes it as writable.
    mutable DYNAMIC_TIME_ZONE_INFORMATION zone_{};
    bool valid_ = true;
};

#endif

}  // namespace

std::unique_ptr<UtcOffsets> LoadZone(std::string_view name) {
    // An empty name or one that climbs out of the database is no zone's name.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) {
        return nullptr;
    }
#ifdef _WIN32
    if (name.front() == '\\' || name.find(':') != std::string_view::npos) return nullptr;
    PointCctzAtZoneFolder();
#endif
    cctz::time_zone zone;
    if (!cctz::load_time_zone(std::string(name), &zone)) return nullptr;
    return std::make_unique<CctzOffsets>(zone);
}

std::unique_ptr<UtcOffsets> SystemZone() {
#ifdef _WIN32
    return std::make_unique<WindowsZoneOffsets>();
#else
    return std::make_unique<CctzOffsets>(cctz::local_time_zone());
#endif
}

}  // namespace kelvo
