// Opening a web address with the platform's open action (the user's browser),
// behind one replaceable action so tests can see what would be opened.
#pragma once

#include <functional>
#include <string_view>

namespace kelvo {

// Asks the platform to open address; true when it took the request.
using OpenAction = std::function<bool(std::u16string_view address)>;

// Hands address to the installed action (QDesktopServices::openUrl by default).
bool OpenAddress(std::u16string_view address);

// Installs an action (an empty one restores the default) and returns the previous one.
OpenAction SetOpenAction(OpenAction action);

}  // namespace kelvo
