// The iCalendar writer's interface: the calendar's and its events' lines, built,
// escaped and folded by an iCalendar library. libical_writer.h is the one over
// libical, which kelvo-cli links and the reader loads on first use from its
// module (ics_loader.h), so that libical is not mapped at start.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

struct IcsDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// An all-day event: from start to end (the day after its last one), shown as free time.
struct IcsEvent {
    std::string uid;
    int64_t stamp = 0;  // the DTSTAMP, in seconds since 1970 (UTC)
    IcsDate start;
    IcsDate end;
    std::string summary;
    std::string description;
};

class IcsWriter {
  public:
    virtual ~IcsWriter() = default;
    // A whole calendar with no events, published, ending in "END:VCALENDAR\r\n";
    // empty when the library writes none.
    virtual std::string EmptyCalendar(const char* productId) const = 0;
    // The lines of one event; empty when the library writes none.
    virtual std::string Event(const IcsEvent& event) const = 0;
};

}  // namespace kelvo
