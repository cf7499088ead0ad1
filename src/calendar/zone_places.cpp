/*
 * Turns the zone table's text into places, and looks places up by zone or name. Parsing works on
 * shrinking views: each helper takes its piece off the front of the view it is given, so the calls
 * must follow the order of the fields. The resulting places own copies of their strings and do not
 * depend on the table's text afterwards.
 */
#include "calendar/zone_places.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>

namespace kelvo {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A signed ISO 6709 angle of degreeDigits degree digits, two minute digits and
// optionally two second digits, at the front of text; advances text past it.
std::optional<double> TakeAngle(std::string_view& text, size_t degreeDigits) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const double sign = text[0] == '-' ? -1 : 1;
    size_t digits = 1;
    while (digits < text.size() && IsDigit(text[digits])) ++digits;
    const size_t count = digits - 1;
    // The digit count alone tells the form: a latitude has 4 or 6 digits, a longitude 5 or 7, the
    // longer ones with seconds.
    if (count != degreeDigits + 2 && count != degreeDigits + 4) return std::nullopt;
    auto number = [&](size_t from, size_t n) {
        int value = 0;
        for (size_t i = from; i < from + n; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int degrees = number(1, degreeDigits);
    const int minutes = number(1 + degreeDigits, 2);
    const int seconds = count == degreeDigits + 4 ? number(3 + degreeDigits, 2) : 0;
    if (minutes > 59 || seconds > 59) return std::nullopt;
    text.remove_prefix(digits);
    // The sign multiplies the whole sum, so -0030 gives -0.5 although its degrees are zero.
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0);
}

char Folded(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c == '_') return ' ';
    return c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Folded, Folded);
}

// The next tab-separated field of line, advancing past it.
std::string_view TakeField(std::string_view& line) {
    const size_t tab = line.find('\t');
    // Without a tab, find gives npos and substr takes the rest of the line, which is how a last
    // field is read.
    const std::string_view field = line.substr(0, tab);
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
    return field;
}

}  // namespace

std::vector<ZonePlace> ParseZonePlaces(std::string_view table) {
    std::vector<ZonePlace> places;
    std::set<std::string_view> zones;
    while (!table.empty()) {
        const size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        if (line.empty() || line[0] == '#') continue;
        TakeField(line);  // country codes
        std::string_view coordinates = TakeField(line);
        const std::string_view zone = TakeField(line);
        const auto latitude = TakeAngle(coordinates, 2);
        const auto longitude = latitude ? TakeAngle(coordinates, 3) : std::nullopt;
        if (!longitude || !coordinates.empty() || zone.empty()) continue;
        const GeoLocation location{*latitude, *longitude};
        // The zone is recorded only after its location passes, so a rejected line does not block a
        // later good one for the same zone.
        if (!IsValidLocation(location) || !zones.insert(zone).second) continue;
        // A zone without a slash keeps its whole name, since npos + 1 wraps to 0.
        std::string name(zone.substr(zone.rfind('/') + 1));
        for (char& c : name) {
            if (c == '_') c = ' ';
        }
        places.push_back({std::move(name), std::string(zone), location});
    }
    return places;
}

std::optional<double> ParseDegrees(std::string_view text, double limit) {
    double value = 0;
    const char* end = text.data() + text.size();
    const char* begin = text.data();
    // from_chars takes no leading plus, so it is stepped over; a minus is accepted only as the
    // very first character, which refuses "+-5".
    if (!text.empty() && text[0] == '+') ++begin;
    // Digits, a point and a sign only: from_chars would also take "inf" and "nan".
    for (const char* p = begin; p < end; ++p) {
        if (!((*p >= '0' && *p <= '9') || *p == '.' || (*p == '-' && p == text.data()))) {
            return std::nullopt;
        }
    }
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    // The whole text must be used up: "1.2.3" stops at its second point and is refused.
    if (begin == end || error != std::errc() || stop != end || !std::isfinite(value) ||
        std::fabs(value) > limit) {
        return std::nullopt;
    }
    return value;
}

// Zones are tried over the whole list before names, so an exact zone wins over an earlier place's
// name. The pointer leads into places and lasts only while that vector is unchanged.
const ZonePlace* FindZonePlace(const std::vector<ZonePlace>& places, std::string_view name) {
    for (const ZonePlace& place : places) {
        if (SameName(place.zone, name)) return &place;
    }
    for (const ZonePlace& place : places) {
        if (SameName(place.name, name)) return &place;
    }
    return nullptr;
}

}  // namespace kelvo
