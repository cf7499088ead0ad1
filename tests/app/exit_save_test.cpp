// The reader's save at exit: one replace of the store file for the placement and
// every exit value, and a message box when an ordinary exit could not save.
#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <filesystem>
#include <string>

#include "app/lifecycle.h"
#include "app/reader_state.h"
#include "platform/message_box.h"
#include "reader_fixture.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

class ExitSaveTest : public ReaderTest {
  protected:
    // Puts a folder where the store file is, so that nothing can be saved.
    void BlockTheStore() {
        const std::filesystem::path file = SettingsFilePath();
        std::filesystem::remove(file);
        std::filesystem::create_directories(file / "in the way");
    }
    // Messages of the run that tell of unsaved settings.
    size_t UnsavedMessages() const {
        size_t n = 0;
        for (const MessageRequest& request : responder_.Requests()) {
            if (request.text.starts_with(u"Your settings were not saved.")) ++n;
        }
        return n;
    }
};

// Counts how often the store file is put in place by a rename during an exit.
TEST_F(ExitSaveTest, AnExitReplacesTheStoreFileOnce) {
    ASSERT_TRUE(Start());
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Both halves of each rename are watched: the system merges identical events
    // that follow each other unread, and the temporary's name tells them apart.
    ASSERT_GE(inotify_add_watch(watch, dir_.path().toLocal8Bit().constData(),
                                IN_MOVED_FROM | IN_MOVED_TO),
              0);
    Exit();
    int replaces = 0;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t got = read(watch, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_MOVED_TO) && event->len > 0 &&
                std::string(event->name) == "kelvo-settings.reg") {
                ++replaces;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    EXPECT_EQ(replaces, 1);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Top", "Left", "Width", "Height", "showCmd",
                                                       "FontAsciiBase", "LastPosition", "Flags",
                                                       "Day", "Lesson", "Bookmarks"}));
}

TEST_F(ExitSaveTest, AnExitThatCannotSaveTellsTheUserInOneMessageBox) {
    ASSERT_TRUE(Start());
    BlockTheStore();
    ::testing::internal::CaptureStderr();
    Exit();
    const std::string reported = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(UnsavedMessages(), 1u);
    const MessageRequest& box = responder_.Requests().back();
    EXPECT_EQ(box.caption, u"Kelvo");
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_NE(ToUtf8(box.text).find(SettingsFilePath().string() + " is a folder"),
              std::string::npos)
        << ToUtf8(box.text);
    EXPECT_EQ(quits_, 1);
    EXPECT_NE(reported.find("is a folder"), std::string::npos) << reported;
}

// A session that ends the reader by a signal may have no one left to answer a
// box: the failure goes to standard error only.
TEST_F(ExitSaveTest, AnEndBySignalThatCannotSaveShowsNoBox) {
    ASSERT_TRUE(Start());
    BlockTheStore();
    ::testing::internal::CaptureStderr();
    OnTerminationSignal(Reader());
    window_.reset();
    const std::string reported = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(UnsavedMessages(), 0u);
    EXPECT_EQ(quits_, 1);
    EXPECT_NE(reported.find("is a folder"), std::string::npos) << reported;
}

}  // namespace
}  // namespace kelvo
