// Runs an event handler so that exhausted memory ends the program in order.
//
// The one catch of exhausted memory around the reader's handlers: each widget
// event, shortcut, signal and timer of the reader calls its handler through
// Guarded, so that std::bad_alloc never crosses Qt's frames (Qt is not
// exception-safe; a catch in QApplication::notify would leak what they held).
#pragma once

#include <new>
#include <utility>

#include "platform/alloc_or_abort.h"

namespace kelvo {

// Calls handler(); std::bad_alloc from it shows the out-of-memory message and
// runs the orderly shutdown. The handler's work is abandoned.
template <typename Handler>
void Guarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::bad_alloc&) {
        AbortForMemory();
    }
}

}  // namespace kelvo
