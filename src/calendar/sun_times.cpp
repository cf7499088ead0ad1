// The sun's descent through an altitude.
//
// Over one evening the sun's right ascension and declination change smoothly, so
// libnova is asked for them at three moments 12 hours apart around the day and
// the path between is the parabola through them (off by well under a second of
// time); the sidereal time is exact at every moment. Between the noon transit
// and the next lower transit the sun's altitude falls, so a crossing exists
// exactly when the altitude at noon is above the wanted one and the altitude at
// the lower transit below it. The crossing is found from the hour angle the
// wanted altitude needs at the sun's declination of the moment, repeated until
// the moment moves by less than a tenth of a second (three or four rounds), and
// kept inside the two transits.
#include "calendar/sun_times.h"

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
constexpr double kHalfDay = kSecondsPerDay / 2.0;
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

// The sun over one day and a half from a moment 6 hours before a noon guess.
class SunPath {
  public:
    SunPath(double nearNoon, const GeoLocation& location)
        : location_(location), first_(nearNoon - kHalfDay / 2) {
        for (int i = 0; i < 3; ++i) {
            const double jd = JulianDayOf(first_ + i * kHalfDay);
            ln_equ_posn j2000{};
            ln_get_solar_equ_coords(jd, &j2000);
            ln_equ_posn ofDate{};
            ln_get_equ_prec(&j2000, jd, &ofDate);
            ra_[i] = ofDate.ra;
            dec_[i] = ofDate.dec;
        }
        // Unwrapped across 0/360 so the parabola is smooth.
        for (int i = 1; i < 3; ++i) ra_[i] = ra_[i - 1] + Wrap180(ra_[i] - ra_[i - 1]);
    }

    SunPlace At(double moment) const {
        const double x = (moment - first_) / kHalfDay - 1;  // -1, 0, 1 at the three samples
        auto parabola = [x](const double(&v)[3]) {
            return v[1] + x * (v[2] - v[0]) / 2 + x * x * (v[2] - 2 * v[1] + v[0]) / 2;
        };
        const double sidereal = ln_get_mean_sidereal_time(JulianDayOf(moment)) * 15.0;
        return {Wrap180(sidereal + location_.longitude - parabola(ra_)), parabola(dec_)};
    }

    double AltitudeAt(double moment) const {
        const SunPlace sun = At(moment);
        const double phi = location_.latitude * kDegree;
        const double delta = sun.declination * kDegree;
        const double s = std::sin(phi) * std::sin(delta) +
                         std::cos(phi) * std::cos(delta) * std::cos(sun.hourAngle * kDegree);
        return std::asin(std::clamp(s, -1.0, 1.0)) / kDegree;
    }

    // The moment near `start` at which the hour angle is `target` (0 for the
    // noon transit, 180 for the lower one).
    double TransitNear(double start, double target) const {
        double moment = start;
        for (int round = 0; round < kMaxRounds; ++round) {
            const double step = Wrap180(target - At(moment).hourAngle) / kHourAngleRate;
            moment += step;
            if (std::fabs(step) < 0.1) break;
        }
        return moment;
    }

    std::optional<double> GoesDown(double noon, double lower, double altitude) const {
        if (AltitudeAt(noon) <= altitude || AltitudeAt(lower) >= altitude) return std::nullopt;
        const double phi = location_.latitude * kDegree;
        double moment = noon + kHalfDay / 2;
        for (int round = 0; round < kMaxRounds; ++round) {
            const SunPlace sun = At(moment);
            const double delta = sun.declination * kDegree;
            // The hour angle at which the sun stands at `altitude` with the
            // declination of the moment; clamped, since near the edge of a
            // polar day that declination may just miss it.
            const double c = (std::sin(altitude * kDegree) - std::sin(phi) * std::sin(delta)) /
                             (std::cos(phi) * std::cos(delta));
            const double wanted = std::acos(std::clamp(c, -1.0, 1.0)) / kDegree;  // [0, 180]
            // Between the two transits the hour angle runs from 0 to 180; a
            // reading just past the lower transit is kept near 180.
            double hourAngle = sun.hourAngle;
            if (hourAngle < -90) hourAngle += 360;
            const double next =
                std::clamp(moment + (wanted - hourAngle) / kHourAngleRate, noon, lower);
            const double step = next - moment;
            moment = next;
            if (std::fabs(step) < 0.1) break;
        }
        return moment;
    }

  private:
    GeoLocation location_;
    double first_;
    double ra_[3] = {};
    double dec_[3] = {};
};

std::optional<UnixSeconds> Rounded(const std::optional<double>& moment) {
    if (!moment) return std::nullopt;
    return static_cast<UnixSeconds>(std::llround(*moment));
}

}  // namespace

UnixSeconds SolarNoonNear(UnixSeconds moment, const GeoLocation& location) {
    const SunPath path(static_cast<double>(moment), location);
    return static_cast<UnixSeconds>(std::llround(path.TransitNear(static_cast<double>(moment), 0)));
}

SunDescents SunGoesDownThrough(UnixSeconds nearNoon, const GeoLocation& location,
                               double firstAltitude, double secondAltitude) {
    const SunPath path(static_cast<double>(nearNoon), location);
    const double noon = path.TransitNear(static_cast<double>(nearNoon), 0);
    const double lower = path.TransitNear(noon + kHalfDay, 180);
    return {Rounded(path.GoesDown(noon, lower, firstAltitude)),
            Rounded(path.GoesDown(noon, lower, secondAltitude))};
}

std::optional<UnixSeconds> SunGoesDown(UnixSeconds nearNoon, const GeoLocation& location,
                                       double altitude) {
    return SunGoesDownThrough(nearNoon, location, altitude, altitude).first;
}

}  // namespace kelvo
