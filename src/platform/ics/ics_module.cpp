// The iCalendar module: the writer over libical in a shared object of its own,
// so that the reader maps libical only when it first exports a calendar
// (ics_loader.h loads it). Its one entry point (kIcsModuleEntry) makes the writer.
#include "platform/ics/libical_writer.h"

extern "C" __attribute__((visibility("default"))) kelvo::IcsWriter* kelvo_ics_writer_new() {
    return kelvo::MakeLibicalWriter().release();
}
