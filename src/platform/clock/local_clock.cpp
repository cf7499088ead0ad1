// ReadLocalCivilTime and LocalUtcOffsetAt: localtime_r and mktime after tzset
// on Linux; the active time zone's conversions (SystemTimeToTzSpecificLocalTime
// and back) on Windows.
#include "platform/clock/local_clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <ctime>
#endif

namespace kelvo {

#ifdef _WIN32
namespace {

constexpr int64_t kTicksPerMs = 10000;  // FILETIME counts 100 ns ticks
constexpr int64_t kTicksPerDay = 24LL * 60 * 60 * 1000 * kTicksPerMs;

int64_t Ticks(const FILETIME& time) {
    return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                                time.dwLowDateTime);
}

FILETIME FromTicks(int64_t ticks) {
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
    return time;
}

enum class Toward { Local, Universal };

// A moment in ticks converted by the active zone's rules into its local time,
// or from local time back into universal time; nullopt where Windows cannot.
std::optional<int64_t> ConvertTicks(int64_t ticks, Toward toward) {
    const FILETIME from = FromTicks(ticks);
    SYSTEMTIME given;
    SYSTEMTIME converted;
    FILETIME result;
    if (!FileTimeToSystemTime(&from, &given)) return std::nullopt;
    const BOOL ok = toward == Toward::Local
                        ? SystemTimeToTzSpecificLocalTime(nullptr, &given, &converted)
                        : TzSpecificLocalTimeToSystemTime(nullptr, &given, &converted);
    if (!ok || !SystemTimeToFileTime(&converted, &result)) return std::nullopt;
    return Ticks(result);
}

}  // namespace

std::optional<LocalCivilTime> ReadLocalCivilTime() {
    FILETIME nowUtc;
    GetSystemTimeAsFileTime(&nowUtc);
    SYSTEMTIME utc;
    if (!FileTimeToSystemTime(&nowUtc, &utc)) return std::nullopt;
    // No zone given: the currently active one, as the system reads it now.
    SYSTEMTIME local;
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return std::nullopt;
    LocalCivilTime result;
    result.year = local.wYear;
    result.month = local.wMonth;
    result.day = local.wDay;

    // The next local midnight: today's local 00:00 plus one day, converted
    // back to universal time by the same zone's rules.
    SYSTEMTIME midnight = local;
    midnight.wHour = midnight.wMinute = midnight.wSecond = midnight.wMilliseconds = 0;
    FILETIME midnightTicks;
    if (!SystemTimeToFileTime(&midnight, &midnightTicks)) return result;
    const std::optional<int64_t> nextUtc =
        ConvertTicks(Ticks(midnightTicks) + kTicksPerDay, Toward::Universal);
    if (!nextUtc) return result;
    result.msToMidnight = (*nextUtc - Ticks(nowUtc)) / kTicksPerMs;
    return result;
}

std::optional<int32_t> LocalUtcOffsetAt(int64_t moment) {
    // FILETIME counts from 1601-01-01, 11644473600 seconds before 1970.
    constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMs;
    const int64_t utcTicks = (moment + 11644473600LL) * kTicksPerSecond;
    const std::optional<int64_t> localTicks = ConvertTicks(utcTicks, Toward::Local);
    if (!localTicks) return std::nullopt;
    return static_cast<int32_t>((*localTicks - utcTicks) / kTicksPerSecond);
}

#else

std::optional<LocalCivilTime> ReadLocalCivilTime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The C library reads the zone once unless asked again.
    tzset();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    LocalCivilTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    // The next midnight as the zone's rules place it (mktime normalises the
    // 32nd of a month and finds whether summer time applies then).
    std::tm next{};
    next.tm_year = local.tm_year;
    next.tm_mon = local.tm_mon;
    next.tm_mday = local.tm_mday + 1;
    next.tm_isdst = -1;
    const std::time_t midnight = mktime(&next);
    if (midnight == static_cast<std::time_t>(-1)) return result;
    result.msToMidnight =
        duration_cast<milliseconds>(system_clock::from_time_t(midnight) - now).count();
    return result;
}

std::optional<int32_t> LocalUtcOffsetAt(int64_t moment) {
    const auto seconds = static_cast<std::time_t>(moment);
    // tzset reads TZ again, and /etc/localtime when it has changed.
    tzset();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    return static_cast<int32_t>(local.tm_gmtoff);
}

#endif

}  // namespace kelvo
