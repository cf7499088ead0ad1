// The look for a display before the reader's application object exists: which
// platform is chosen, and whether its display is there.
#include "platform/shell/display_check.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// Puts MissingDisplay through made-up environments and command lines and checks the reason it
// gives, or that it gives none. A case first sets the process's variables with DisplayEnvironment,
// then Check builds an argv and makes the call, and the old variables come back when the case
// ends. One ListeningSocket stays open for the whole table of cases, so that a Wayland name can
// lead to a socket that is really there.
constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                  "XDG_RUNTIME_DIR"};

// Sets the display variables for one case and puts the old ones back after.
class DisplayEnvironment {
  public:
    // All the names are cleared first, so a case sees just the variables it lists and nothing of
    // the session's. The old value is copied before unsetenv, which may invalidate getenv's
    // pointer.
    explicit DisplayEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : kNames) {
            if (const char* old = std::getenv(name)) saved_[name] = old;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~DisplayEnvironment() {
        // Clearing comes first here too: a variable that was unset at the start has no entry in
        // saved_ and must not keep the case's value.
        for (const char* name : kNames) ::unsetenv(name);
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    std::map<std::string, std::string> saved_;
};

// A listening Unix socket at a path, as a compositor's would be.
class ListeningSocket {
  public:
    explicit ListeningSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and the last byte is left alone, so the path stays terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 &&
                     ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 1) == 0;
    }
    ~ListeningSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool listening() const { return listening_; }

  private:
    int fd_;
    bool listening_ = false;
};

std::optional<std::string> Check(std::vector<std::string> words) {
    // The program's name goes in before the pointers are taken, as inserting moves the strings.
    // The closing null isn't counted: two words give an argc of 3.
    words.insert(words.begin(), "kelvo");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return MissingDisplay(static_cast<int>(words.size()), argv.data());
}

TEST(DisplayCheck, PlatformsAndDisplays) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string run = runtime.path().toStdString();
    // Declared after the folder, so it is closed before the folder is removed.
    ListeningSocket wayland(run + "/wayland-7");
    ASSERT_TRUE(wayland.listening());

    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> words;
        const char* missing;  // a part of the reason, or nullptr for a display found
    };
    // A list of platforms is satisfied by one display; if all fail, the reasons follow the list's
    // order, wayland before xcb in the last case.
    const Case cases[] = {
        {"NothingNamesADisplay", {{"XDG_RUNTIME_DIR", run}}, {}, "DISPLAY is not set"},
        {"OffscreenNeedsNone", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, nullptr},
        {"PlatformArgumentWinsOverTheEnvironment",
         {{"QT_QPA_PLATFORM", "xcb"}},
         {"-platform", "offscreen"},
         nullptr},
        {"XcbWithoutDisplay", {{"QT_QPA_PLATFORM", "xcb"}}, {}, "DISPLAY is not set"},
        {"XcbWithADeadLocalServer",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":32001.0"}},
         {},
         "no X server answers on DISPLAY :32001.0"},
        {"XcbOnARemoteHostIsLeftToQt",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", "remote.example.com:0"}},
         {},
         nullptr},
        {"WaylandSocketInTheRuntimeFolder",
         {{"XDG_RUNTIME_DIR", run}, {"WAYLAND_DISPLAY", "wayland-7"}},
         {},
         nullptr},
        {"WaylandDisplayThatIsNoSocket",
         {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", run}, {"WAYLAND_DISPLAY", "none"}},
         {},
         "no Wayland display at"},
        {"EitherOfAListWillDo",
         {{"QT_QPA_PLATFORM", "xcb;wayland"},
          {"XDG_RUNTIME_DIR", run},
          {"WAYLAND_DISPLAY", "wayland-7"}},
         {},
         nullptr},
        {"EveryOneOfAListMissing",
         {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"XDG_RUNTIME_DIR", run}},
         {},
         "WAYLAND_DISPLAY is not set, and DISPLAY is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayEnvironment environment(c.environment);
        const std::optional<std::string> missing = Check(c.words);
        if (!c.missing) {
            // The message is evaluated on failure alone, when missing holds a value.
            EXPECT_FALSE(missing) << *missing;
        } else {
            ASSERT_TRUE(missing);
            EXPECT_NE(missing->find(c.missing), std::string::npos) << *missing;
            EXPECT_EQ(missing->find('\n'), std::string::npos);
        }
    }
}

// Run under a real X server (tools/with-x-server.sh sets DISPLAY and
// KELVO_EXPECT_X): its socket answers, so the reader goes on to start Qt.
TEST(DisplayCheck, TheSessionsXServerAnswers) {
    if (!std::getenv("KELVO_EXPECT_X")) GTEST_SKIP() << "no X server of the test's own";
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display);
    // The map copies display before the constructor unsets DISPLAY, so the pointer isn't read too
    // late.
    const DisplayEnvironment environment({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display}});
    const std::optional<std::string> missing = Check({});
    EXPECT_FALSE(missing) << *missing;
}

}  // namespace
}  // namespace kelvo
