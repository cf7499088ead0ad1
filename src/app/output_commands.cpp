// Copy and Append go to the clipboard export; Print runs with Qt's print dialog
// and printers, owned by the main window, for the length of the command. The
// print platform is loaded with the command, the first time from its module.
#include "app/output_commands.h"

#include <memory>
#include <string>
#include "app/reader_state.h"
#include "app/reader_window.h"

#include "calendar/other_schedule.h"
#include "output/clipboard_export.h"
#include "output/print_lesson.h"
#include "platform/message_box.h"
#include "platform/print/print_loader.h"

namespace kelvo {

bool RunOutputCommand(ReaderWindow* window, CommandId id) {
    ReaderState& state = window->State();
    switch (id) {
        case kCmdCopy:
            CopyLesson(state.mainView.get(), CopyMode::Replace);
            return true;
        case kCmdAppend:
            CopyLesson(state.mainView.get(), CopyMode::Append);
            return true;
        case kCmdCopyWithCitation:
        case kCmdAppendWithCitation: {
            // The other schedule's lesson is named as such.
            const std::string note = state.otherScheduleLesson != 0
                                         ? std::string(ScheduleName(state.otherScheduleLesson))
                                         : std::string();
            CopyLessonWithCitation(
                state.mainView.get(), state.day.currentDay, note,
                id == kCmdCopyWithCitation ? CopyMode::Replace : CopyMode::Append);
            return true;
        }
        case kCmdPrint: {
            std::string problem;
            const std::unique_ptr<PrintPlatform> platform = LoadPrintPlatform(window, problem);
            if (!platform) {
                ShowMessage({u"Printing is not available: " + Utf16FromUtf8(problem),
                             u"Error Printing", MessageIcon::Error});
                return true;
            }
            PrintPlatform* previous = SetPrintPlatform(platform.get());
            PrintLesson(state.mainView.get(), state.lastPageSetupPrinter);
            SetPrintPlatform(previous);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace kelvo
