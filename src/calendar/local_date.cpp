// Today's local date, the one place where the program reads the clock.
//
// The standard library's time-zone database is not available with every
// compiler we build with, so the local calendar date comes from the C library's
// localtime conversion of the system clock's time.
#include <chrono>
#include <ctime>

#include "calendar/hebrew_calendar.h"
#include "calendar/local_date_source.h"

namespace kelvo {
namespace {

LocalDateSource g_localDateSource = nullptr;

}  // namespace

LocalDateSource SetLocalDateSource(LocalDateSource source) {
    const LocalDateSource previous = g_localDateSource;
    g_localDateSource = source;
    return previous;
}

DateTriple LocalDate() {
    if (g_localDateSource != nullptr) {
        return g_localDateSource();
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {1, 1, 1970};
    }
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

}  // namespace kelvo
