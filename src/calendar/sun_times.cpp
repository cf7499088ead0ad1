// The sun's descent through an altitude.
//
// Between the noon transit and the next lower transit the sun's altitude falls
// (apart from the slow change of its declination), so a crossing exists exactly
// when the altitude at noon is above the wanted one and the altitude at the
// lower transit below it. The crossing is found from the hour angle the wanted
// altitude needs at the sun's position of the moment, repeated until the moment
// moves by less than a tenth of a second (three or four rounds), and kept
// inside the two transits.
#include "calendar/sun_times.h"

#include <libnova/julian_day.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

#include <algorithm>
#include <cmath>

namespace kelvo {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Degrees of hour angle the sun gains per second (360.9856 per day of mean
// solar time; the sun's own motion is counted in the next round).
constexpr double kHourAngleRate = 360.985647 / kSecondsPerDay;
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr int kMaxRounds = 12;

double JulianDayOf(double moment) {
    return moment / kSecondsPerDay + kUnixEpochJulianDay;
}

// (-180, 180]
double Wrap180(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

struct SunPlace {
    double hourAngle;    // degrees, (-180, 180], 0 at the noon transit
    double declination;  // degrees
};

SunPlace SunAt(double moment, const GeoLocation& location) {
    const double jd = JulianDayOf(moment);
    ln_equ_posn j2000{};
    ln_get_solar_equ_coords(jd, &j2000);
    ln_equ_posn ofDate{};
    ln_get_equ_prec(&j2000, jd, &ofDate);
    const double sidereal = ln_get_mean_sidereal_time(jd) * 15.0;
    return {Wrap180(sidereal + location.longitude - ofDate.ra), ofDate.dec};
}

double AltitudeOf(const SunPlace& sun, const GeoLocation& location) {
    const double phi = location.latitude * kDegree;
    const double delta = sun.declination * kDegree;
    const double s = std::sin(phi) * std::sin(delta) +
                     std::cos(phi) * std::cos(delta) * std::cos(sun.hourAngle * kDegree);
    return std::asin(std::clamp(s, -1.0, 1.0)) / kDegree;
}

// The moment near `start` at which the hour angle is `target` (0 for the noon
// transit, 180 for the lower one).
double TransitNear(double start, const GeoLocation& location, double target) {
    double moment = start;
    for (int round = 0; round < kMaxRounds; ++round) {
        const double step = Wrap180(target - SunAt(moment, location).hourAngle) / kHourAngleRate;
        moment += step;
        if (std::fabs(step) < 0.1) break;
    }
    return moment;
}

}  // namespace

bool IsValidLocation(const GeoLocation& location) {
    return std::isfinite(location.latitude) && std::isfinite(location.longitude) &&
           location.latitude >= -90 && location.latitude <= 90 && location.longitude >= -180 &&
           location.longitude <= 180;
}

UnixSeconds SolarNoonNear(UnixSeconds moment, const GeoLocation& location) {
    return static_cast<UnixSeconds>(
        std::llround(TransitNear(static_cast<double>(moment), location, 0)));
}

std::optional<UnixSeconds> SunGoesDown(UnixSeconds nearNoon, const GeoLocation& location,
                                       double altitude) {
    const double noon = TransitNear(static_cast<double>(nearNoon), location, 0);
    const double lower = TransitNear(noon + kSecondsPerDay / 2.0, location, 180);
    if (AltitudeOf(SunAt(noon, location), location) <= altitude ||
        AltitudeOf(SunAt(lower, location), location) >= altitude) {
        return std::nullopt;
    }
    const double phi = location.latitude * kDegree;
    double moment = noon + kSecondsPerDay / 4.0;
    for (int round = 0; round < kMaxRounds; ++round) {
        const SunPlace sun = SunAt(moment, location);
        const double delta = sun.declination * kDegree;
        // The hour angle at which the sun stands at `altitude` with today's
        // declination; clamped, since near the edge of a polar day the
        // declination of the moment may just miss it.
        const double c = (std::sin(altitude * kDegree) - std::sin(phi) * std::sin(delta)) /
                         (std::cos(phi) * std::cos(delta));
        const double wanted = std::acos(std::clamp(c, -1.0, 1.0)) / kDegree;  // [0, 180]
        // Between the two transits the hour angle runs from 0 to 180; a reading
        // just past the lower transit is kept near 180, not taken for -180.
        double hourAngle = sun.hourAngle;
        if (hourAngle < -90) hourAngle += 360;
        const double next = std::clamp(moment + (wanted - hourAngle) / kHourAngleRate, noon, lower);
        const double step = next - moment;
        moment = next;
        if (std::fabs(step) < 0.1) break;
    }
    return static_cast<UnixSeconds>(std::llround(moment));
}

}  // namespace kelvo
