// The reminder's values in the settings store, and what the background
// reminder reads there at each look: the lesson in force under the stored day
// start, whether it is marked read, and the words of its notification.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/hebrew_calendar.h"
#include "calendar/utc_offsets.h"
#include "content/block_source.h"

namespace kelvo {

struct ReminderChoice {
    bool on = false;
    int32_t minute = 0;  // of the local day, [0, 1439]
    friend bool operator==(const ReminderChoice&, const ReminderChoice&) = default;
};

// Reminder and ReminderTime, each kept inside its range (a value out of it
// reads as off, or as the default time).
ReminderChoice ReadReminderChoice();
// Both values in one replace of the store file; true when they are on disk.
bool WriteReminderChoice(const ReminderChoice& choice);

// ReminderDoneDay: the civil day whose reminder is done, 0 for none.
AbsoluteDay ReadReminderDoneDay();
bool WriteReminderDoneDay(AbsoluteDay day);

// The user's zone as the C library reads it at each call, so that a change of
// zone (TZ, or /etc/localtime replaced) shows at the next look; UTC where the
// system cannot convert a moment.
const UtcOffsets& LocalZoneNow();

// The day whose lesson is in force at a moment under the stored day start
// (its place and zone, LocalZoneNow when none is stored). Where the sun's times
// cannot be had (the sky module did not load) the day begins at midnight, and
// skyMissing says so (SkyMissingNote); otherwise it is empty.
struct StoredDay {
    AbsoluteDay day = 0;
    std::string skyMissing;
};
StoredDay StoredDayInForce(UnixSeconds moment);

// Whether the stored marks have the day read (a damaged year counts as not).
bool StoredDayRead(AbsoluteDay day);

// The notification's words: the lesson's title as its summary, its Hebrew date
// as its body; a lesson that cannot be fetched is named by its date alone.
struct ReminderMessage {
    std::string summary;
    std::string body;
};
ReminderMessage ReminderMessageOf(const BlockSource& book, AbsoluteDay day);

}  // namespace kelvo
