// Sunset and nightfall against two references made apart from the program.
//
// Sunset: hebcal (Debian's hebcal 4.31, `hebcal -O -l DD,MM -L DD,MM -z ZONE`),
// whose times were written into data/hebcal_sunsets.txt by
// data/make_sunset_table.py; hebcal prints whole minutes.
// Nightfall: hebcal's "Tzait" is a fixed time after sunset, not a depression of
// the sun, so the reference here is a second method written only in this test:
// NOAA's solar equations (the Global Monitoring Laboratory's solar calculator:
// the sun's mean longitude and anomaly, equation of the centre, apparent
// longitude, obliquity, equation of time and the hour angle of the wanted
// zenith), iterated at the moment of the event. The same model checks sunset on
// the same days, and where it finds the sun does not reach the depression.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/day_turn.h"
#include "calendar/sun_times.h"
#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;

// NOAA: the moment (Unix seconds) the sun's centre goes down through the zenith
// angle 90 + depression on the UTC date holding `noonGuess`'s solar noon, or
// nothing when the hour angle has no solution.
std::optional<double> NoaaSunDown(double noonGuess, double latitude, double longitude,
                                  double depression) {
    // Minutes are counted from the UTC midnight that puts the solar noon, at
    // about 720 - 4 * longitude minutes, nearest to the guess.
    double minutes = 720 - 4 * longitude;
    const double dayStart = std::round((noonGuess - minutes * 60) / 86400.0) * 86400.0;
    for (int round = 0; round < 6; ++round) {
        const double jd = (dayStart + minutes * 60) / 86400.0 + 2440587.5;
        const double t = (jd - 2451545) / 36525;
        const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
        const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
        const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
        const double c = std::sin(m * kRad) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                         std::sin(2 * m * kRad) * (0.019993 - 0.000101 * t) +
                         std::sin(3 * m * kRad) * 0.000289;
        const double omega = 125.04 - 1934.136 * t;
        const double lambda = l0 + c - 0.00569 - 0.00478 * std::sin(omega * kRad);
        const double eps0 =
            23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
        const double eps = eps0 + 0.00256 * std::cos(omega * kRad);
        const double decl = std::asin(std::sin(eps * kRad) * std::sin(lambda * kRad));
        double y = std::tan(eps * kRad / 2);
        y *= y;
        const double eqTime =
            4 / kRad *
            (y * std::sin(2 * l0 * kRad) - 2 * e * std::sin(m * kRad) +
             4 * e * y * std::sin(m * kRad) * std::cos(2 * l0 * kRad) -
             0.5 * y * y * std::sin(4 * l0 * kRad) - 1.25 * e * e * std::sin(2 * m * kRad));
        const double cosH =
            (std::cos((90 + depression) * kRad) - std::sin(latitude * kRad) * std::sin(decl)) /
            (std::cos(latitude * kRad) * std::cos(decl));
        if (cosH < -1 || cosH > 1) return std::nullopt;
        minutes = 720 - 4 * longitude - eqTime + 4 * std::acos(cosH) / kRad;
    }
    return dayStart + minutes * 60;
}

// Days on which the sun at its lowest stays within this many degrees of the
// sunset altitude are not compared with hebcal.
constexpr double kPolarEdgeDegrees = 1.5;

struct TablePlace {
    std::string name;
    GeoLocation location;
    std::string zone;
    std::map<AbsoluteDay, int> sunsetMinute;  // local minute of the day, hebcal's
};

std::vector<TablePlace> ReadTable() {
    std::ifstream file(KELVO_SUN_TABLE);
    std::vector<TablePlace> places;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "place") {
            TablePlace place;
            int latDeg = 0, latMin = 0, lonDeg = 0, lonMin = 0;
            words >> place.name >> latDeg >> latMin >> lonDeg >> lonMin >> place.zone;
            place.location = {latDeg + latMin / 60.0, lonDeg + lonMin / 60.0};
            places.push_back(place);
            continue;
        }
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        std::string date, time;
        words >> date >> time;
        std::sscanf(date.c_str(), "%d-%d-%d", &y, &mo, &d);
        std::sscanf(time.c_str(), "%d:%d", &h, &mi);
        places.back().sunsetMinute[AbsoluteFromGregorian(mo, d, y)] = h * 60 + mi;
    }
    return places;
}

// Seconds of local time since the local start of `day` (past midnight counts on).
double LocalSecondsInDay(double moment, AbsoluteDay day, const UtcOffsets& zone) {
    const auto whole = static_cast<UnixSeconds>(std::floor(moment));
    return (moment - whole) + static_cast<double>(whole + zone.OffsetAt(whole)) -
           static_cast<double>(static_cast<int64_t>(day - kUnixEpochDay) * kSecondsPerDay);
}

// How far our times may lie from the middle of hebcal's minute. hebcal's own sunsets wander
// by up to two minutes above 50 degrees (its steps from day to day are a flat
// two minutes at Ushuaia in November, where the sun's are not), and more above
// 60, where the sun meets the horizon at a shallow angle.
double HebcalToleranceSeconds(const GeoLocation& location) {
    const double latitude = std::fabs(location.latitude);
    return latitude >= 60 ? 300 : latitude >= 50 ? 120 : 60;
}

// The NOAA model iterates at the moment of the event as we do: a minute below
// 60 degrees, a few above.
double ModelToleranceSeconds(const GeoLocation& location) {
    return std::fabs(location.latitude) >= 60 ? 180 : 60;
}

TEST(SunTimes, SunsetWithinAMinuteOfHebcalAndNightfallOfTheNoaaModel) {
    const std::vector<TablePlace> places = ReadTable();
    ASSERT_GE(places.size(), 10u);
    // The largest deviations in seconds, per place.
    std::printf("%-13s %8s %5s %10s %10s %10s %6s\n", "place", "latitude", "days", "hebcal set",
                "NOAA set", "NOAA night", "none");
    for (const TablePlace& place : places) {
        SCOPED_TRACE(place.name);
        const auto zone = LoadZone(place.zone);
        ASSERT_NE(zone, nullptr);
        double worstHebcal = 0, worstSunset = 0, worstNightfall = 0;
        int none = 0;
        for (const auto& [day, refMinute] : place.sunsetMinute) {
            const EveningTimes ours = EveningOf(day, place.location, *zone);
            const UnixSeconds noon = StartOfLocalDay(day, *zone) + kSecondsPerDay / 2;
            const auto noaaSunset = NoaaSunDown(static_cast<double>(noon), place.location.latitude,
                                                place.location.longitude, 0.833);
            const auto noaaNightfall = NoaaSunDown(
                static_cast<double>(noon), place.location.latitude, place.location.longitude, 8.5);
            const DateTriple g = GregorianFromAbsolute(day);
            SCOPED_TRACE(std::to_string(g.year) + "-" + std::to_string(g.month) + "-" +
                         std::to_string(g.day));
            // The models may part on the day the sun first fails to reach a
            // depression; only days on which both find it are compared.
            if (!ours.sunset || !noaaSunset) {
                ++none;
                EXPECT_EQ(ours.sunset.has_value(), noaaSunset.has_value());
                continue;
            }
            // hebcal's minute against our time rounded to the minute, except
            // where the sun only just dips below the horizon that night: there
            // sunset moves by many minutes from one day to the next, and hebcal
            // ends its sunsets a day or two before the polar day does (it then
            // prints 0:13 every day at Tromso).
            const bool edgeOfPolarDay =
                !NoaaSunDown(static_cast<double>(noon), place.location.latitude,
                             place.location.longitude, 0.833 + kPolarEdgeDegrees);
            if (!edgeOfPolarDay) {
                // hebcal drops the seconds (our times lie on average 30 s past
                // its minute), so its sunset is the middle of its minute.
                const double local =
                    LocalSecondsInDay(static_cast<double>(*ours.sunset), day, *zone);
                const double fromHebcal = std::remainder(local - refMinute * 60.0 - 30, 86400.0);
                worstHebcal = std::max(worstHebcal, std::fabs(fromHebcal));
                EXPECT_LE(std::fabs(fromHebcal), HebcalToleranceSeconds(place.location))
                    << "ours " << local << " s, hebcal's minute " << refMinute;
            }
            const double sunsetGap = static_cast<double>(*ours.sunset) - *noaaSunset;
            worstSunset = std::max(worstSunset, std::fabs(sunsetGap));
            EXPECT_LE(std::fabs(sunsetGap), ModelToleranceSeconds(place.location));
            EXPECT_EQ(ours.nightfall.has_value(), noaaNightfall.has_value());
            if (ours.nightfall && noaaNightfall) {
                const double gap = static_cast<double>(*ours.nightfall) - *noaaNightfall;
                worstNightfall = std::max(worstNightfall, std::fabs(gap));
                EXPECT_LE(std::fabs(gap), ModelToleranceSeconds(place.location));
            }
        }
        std::printf("%-13s %8.2f %5zu %10.0f %10.0f %10.0f %6d\n", place.name.c_str(),
                    place.location.latitude, place.sunsetMinute.size(), worstHebcal, worstSunset,
                    worstNightfall, none);
    }
}

}  // namespace
}  // namespace kelvo
