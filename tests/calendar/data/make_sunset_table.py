#!/usr/bin/env python3
"""Writes hebcal_sunsets.txt: sunset times from Debian's hebcal, the reference
for the sun-times test. Run it from this folder when the places change:

    ./make_sunset_table.py > hebcal_sunsets.txt

Places are given in whole arc minutes, as hebcal takes them (-l DD,MM for the
latitude, south negative; -L DD,MM for the longitude, west POSITIVE). The days
are every fourth day of 2026 and every day on which the zone's offset changes,
with the day before it (the evening before the change). Cairo is not among the
places: hebcal 4.31 does not know that Egypt keeps summer time again since 2023.
"""
import datetime
import subprocess
import zoneinfo

YEAR = 2026
# name, latitude (deg, min, north positive), longitude (deg, min, east positive), zone
PLACES = [
    ("Jerusalem", (31, 47), (35, 13), "Asia/Jerusalem"),
    ("Tokyo", (35, 41), (139, 41), "Asia/Tokyo"),
    ("Algiers", (36, 47), (3, 3), "Africa/Algiers"),
    ("Nairobi", (-1, -17), (36, 49), "Africa/Nairobi"),
    ("Johannesburg", (-26, 12), (28, 3), "Africa/Johannesburg"),
    ("London", (51, 30), (0, -7), "Europe/London"),
    ("Helsinki", (60, 10), (24, 56), "Europe/Helsinki"),
    ("Reykjavik", (64, 9), (-21, 57), "Atlantic/Reykjavik"),
    ("Tromso", (69, 39), (18, 57), "Europe/Oslo"),
    ("New_York", (40, 43), (-74, 0), "America/New_York"),
    ("Los_Angeles", (34, 3), (-118, 15), "America/Los_Angeles"),
    ("Anchorage", (61, 13), (-149, 54), "America/Anchorage"),
    ("Buenos_Aires", (-34, 36), (-58, 22), "America/Argentina/Buenos_Aires"),
    ("Santiago", (-33, 27), (-70, 40), "America/Santiago"),
    ("Ushuaia", (-54, 48), (-68, 18), "America/Argentina/Ushuaia"),
    ("Sydney", (-33, 52), (151, 12), "Australia/Sydney"),
    ("Auckland", (-36, 51), (174, 46), "Pacific/Auckland"),
    ("Honolulu", (21, 18), (-157, 51), "Pacific/Honolulu"),
    ("Kiritimati", (1, 52), (-157, 20), "Pacific/Kiritimati"),
    ("Pago_Pago", (-14, 16), (-170, 42), "Pacific/Pago_Pago"),
]


def signed(dm, negative):
    # In PLACES a negative angle has its sign on the degrees, or on the minutes
    # when it is less than one degree (London's (0, -7)).
    d, m = dm
    sign = "-" if negative else ""
    return f"{sign}{abs(d)},{abs(m)}"


def days(zone):
    tz = zoneinfo.ZoneInfo(zone)
    day = datetime.date(YEAR, 1, 1)
    previous = None
    chosen = []
    while day.year == YEAR:
        noon = datetime.datetime(day.year, day.month, day.day, 12, tzinfo=tz)
        offset = noon.utcoffset()
        if (day.timetuple().tm_yday - 1) % 4 == 0:
            chosen.append(day)
        if previous is not None and offset != previous:
            chosen.append(day - datetime.timedelta(days=1))
            chosen.append(day)
        previous = offset
        day += datetime.timedelta(days=1)
    return sorted(d for d in set(chosen) if d.year == YEAR)


def main():
    print("# Sunset from hebcal " + subprocess.run(["hebcal", "--version"], capture_output=True,
                                                   text=True).stdout.strip().splitlines()[0])
    print("# place NAME LAT_DEG LAT_MIN LON_DEG LON_MIN ZONE (east positive); then NAME DATE HH:MM")
    for name, lat, lon, zone in PLACES:
        south = lat[0] < 0 or lat[1] < 0
        west = lon[0] < 0 or lon[1] < 0
        la = -1 if south else 1
        lo = -1 if west else 1
        print(f"place {name} {la * abs(lat[0])} {la * abs(lat[1])} {lo * abs(lon[0])} "
              f"{lo * abs(lon[1])} {zone}")
        out = subprocess.run(["hebcal", "-O", "-E", "-g", "-h", "-x", "-l", signed(lat, south),
                              "-L", signed(lon, not west), "-z", zone, str(YEAR)],
                             capture_output=True, text=True, check=True).stdout
        sunsets = {}
        for line in out.splitlines():
            if "Sunset:" in line:
                date = line.split()[0]
                hm = line.split("Sunset:")[1].strip()
                h, m = hm.split(":")
                sunsets[date] = f"{int(h):02d}:{int(m):02d}"
        for day in days(zone):
            key = day.isoformat()
            if key in sunsets:
                print(f"{name} {key} {sunsets[key]}")


main()
