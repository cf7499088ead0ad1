# Reads an iCalendar file with the python icalendar package, independently of
# the library that wrote it, and prints one line per event:
# start, end, UID, summary and the description's lines joined by " | ", tab-separated;
# a start or end that is not a plain date is printed as "not-a-date".
import datetime
import sys

import icalendar

with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())
print("VERSION", calendar["VERSION"], "PRODID", calendar["PRODID"], sep="\t")
for event in calendar.walk("VEVENT"):
    dates = []
    for name in ("DTSTART", "DTEND"):
        value = event.decoded(name)
        plain = isinstance(value, datetime.date) and not isinstance(value, datetime.datetime)
        dates.append(value.isoformat() if plain else "not-a-date")
    description = str(event["DESCRIPTION"]).replace("\n", " | ")
    print(dates[0], dates[1], str(event["UID"]), str(event["SUMMARY"]), description, sep="\t")
