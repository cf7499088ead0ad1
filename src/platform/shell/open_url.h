// Opening a web address with the platform's open action (the user's browser),
// behind one replaceable action so tests can see what would be opened.
#pragma once

#include <functional>
#include <string_view>

namespace kelvo {

// Called on the user-interface thread when an opener that took an address
// reports afterwards that it could not open it.
using OpenFailed = std::function<void()>;

// Asks the platform to open address; true when it took the request. An action
// that learns of a failure only later calls failed then.
using OpenAction = std::function<bool(std::u16string_view address, const OpenFailed& failed)>;

// Hands address to the installed action. The default starts the desktop's
// opener (xdg-open) with the address text exactly as given, without waiting
// for it; when the opener ends with a failure, failed is called.
bool OpenAddress(std::u16string_view address, const OpenFailed& failed = {});

// Installs an action (an empty one restores the default) and returns the previous one.
OpenAction SetOpenAction(OpenAction action);

}  // namespace kelvo
