/*
 * Builds iCalendar text by filling libical components and letting the library write them out. Each
 * call makes a component of its own, adds properties to it and passes it to TextOfComponent, whose
 * copy outlives it. The writer keeps no state, so its calls need no order.
 */
#include "platform/ics/libical_writer.h"

#include <libical/ical.h>

#include <cstdlib>
#include <ctime>

namespace kelvo {
namespace {

// A component owns the properties added to it, so freeing it frees them too.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The null date is marked as a date without a time, so 5 March 2024 is written as
// VALUE=DATE:20240305.
icaltimetype DateOf(const IcsDate& date) {
    icaltimetype t = icaltime_null_date();
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    return t;
}

// The text libical gives for a component, or nothing when it gives none.
std::string TextOfComponent(icalcomponent* component) {
    // The _r form hands its buffer to the caller, so the text is copied and the buffer then freed.
    char* text = icalcomponent_as_ical_string_r(component);
    if (text == nullptr) return {};
    std::string out(text);
    std::free(text);
    return out;
}

class LibicalWriter final : public IcsWriter {
  public:
    std::string EmptyCalendar(const char* productId) const override {
        const Component calendar(icalcomponent_new_vcalendar());
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(productId));
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
        return TextOfComponent(calendar.get());
    }

    std::string Event(const IcsEvent& e) const override {
        // The 0 says that this is a time and not a bare date, and the UTC zone adds the Z: 86461
        // becomes 19700102T000101Z.
        const icaltimetype stamp = icaltime_from_timet_with_zone(static_cast<time_t>(e.stamp), 0,
                                                                 icaltimezone_get_utc_timezone());
        const Component event(icalcomponent_new_vevent());
        icalcomponent_add_property(event.get(), icalproperty_new_uid(e.uid.c_str()));
        icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event.get(), icalproperty_new_dtstart(DateOf(e.start)));
        icalcomponent_add_property(event.get(), icalproperty_new_dtend(DateOf(e.end)));
        icalcomponent_add_property(event.get(), icalproperty_new_summary(e.summary.c_str()));
        icalcomponent_add_property(event.get(),
                                   icalproperty_new_description(e.description.c_str()));
        icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        return TextOfComponent(event.get());
    }
};

}  // namespace

// IcsWriter's virtual destructor lets the owner delete the writer through the interface, also
// after the module has released it as a plain pointer.
std::unique_ptr<IcsWriter> MakeLibicalWriter() {
    return std::make_unique<LibicalWriter>();
}

}  // namespace kelvo
