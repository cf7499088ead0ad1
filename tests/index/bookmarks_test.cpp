// The bookmark list: its stored form, the list operations and the toggle command.
#include "index/bookmarks.h"

#include <gtest/gtest.h>

#include <vector>

#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "case_name.h"
#include "platform/message_box.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "store_fixture.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;
using Entries = std::vector<LessonId>;

// One stored form and the list it must read as. The expected entries include the closing 0, so
// their size is one more than the count, and the test subtracts 1.
struct StoredCase {
    Bytes stored;
    Entries entries;  // with the 0 entry
};

class StoredFormTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredFormTest, ReadsEntriesUpToTheFirstZero) {
    // Each pair of bytes makes one lesson, low byte first: 0x1f, 0x08 reads as 0x081f. Reading
    // ends at the first zero pair, so what follows it is ignored.
    const BookmarkList list = BookmarksFromStored(GetParam().stored);
    EXPECT_EQ(list.entries, GetParam().entries);
    EXPECT_EQ(list.count, GetParam().entries.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StoredFormTest,
    ::testing::Values(StoredCase{{0, 0}, {0}},  // a stored empty list: present, count 0
                      StoredCase{{}, {0}}, StoredCase{{0x01, 0x01, 0, 0}, {0x0101, 0}},
                      StoredCase{{0x1f, 0x08, 0x03, 0x1c, 0, 0}, {0x081f, 0x1c03, 0}},
                      StoredCase{{0x01, 0x01, 0x02, 0x02}, {0x0101, 0x0202, 0}},  // no terminator
                      StoredCase{{0x01, 0x01, 0, 0, 0x03, 0x03, 0, 0}, {0x0101, 0}},
                      StoredCase{{0x01, 0x01, 0x05}, {0x0101, 0}},  // odd last byte
                      StoredCase{{0x01, 0x01, 0x01, 0x01}, {0x0101, 0x0101, 0}}),
    [](const ::testing::TestParamInfo<StoredCase>& info) {
        // The bytes go into the name in decimal, so {0x01, 0x01, 0x05} gives "Bytes 1 1 5" before
        // CaseName turns it into the test's name.
        std::string bytes = "Bytes";
        for (const uint8_t b : info.param.stored) bytes += " " + std::to_string(b);
        return CaseName(bytes, info.index);
    });

TEST(BookmarkList, StoredFormIsLittleEndianWithATerminator) {
    // A list that was never loaded has no entries, not even the closing 0, and must still be
    // written with a terminator.
    EXPECT_EQ(StoredBookmarks(BookmarkList{}), (Bytes{0, 0}));
    BookmarkList list;
    AddBookmark(list, 0x081f);
    AddBookmark(list, 0x1c03);
    EXPECT_EQ(StoredBookmarks(list), (Bytes{0x1f, 0x08, 0x03, 0x1c, 0, 0}));
    RemoveBookmark(list, 0x081f);
    RemoveBookmark(list, 0x1c03);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(StoredBookmarks(list), (Bytes{0, 0}));
}

TEST(BookmarkList, AddsInOrderWithoutDuplicatesOrZero) {
    BookmarkList list;
    EXPECT_FALSE(IsBookmarked(list, 0x0101));
    // The second 0x0101 and the 0 are dropped, so five calls leave three entries. A 0 in the
    // middle would end the list there on the next load.
    for (LessonId lesson : {0x0101, 0x0202, 0x0101, 0, 0x0303}) AddBookmark(list, lesson);
    EXPECT_EQ(list.entries, (Entries{0x0101, 0x0202, 0x0303, 0}));
    EXPECT_EQ(list.count, 3);
    EXPECT_TRUE(IsBookmarked(list, 0x0202));
    // The closing 0 is itself an element of entries, so a search running over the whole vector
    // would wrongly find it.
    EXPECT_FALSE(IsBookmarked(list, 0));
    EXPECT_FALSE(IsBookmarked(list, 0x0404));
}

TEST(BookmarkList, AListLoadedEmptyAnswersNoAndTakesAnAddition) {
    BookmarkList list = BookmarksFromStored(Bytes{0, 0});
    EXPECT_FALSE(list.entries.empty());
    EXPECT_FALSE(IsBookmarked(list, 0x0101));
    AddBookmark(list, 0x0101);
    // The new lesson goes in front of the loaded terminator. Placed after it, the lesson would be
    // lost at the next read.
    EXPECT_EQ(list.entries, (Entries{0x0101, 0}));
}

TEST(BookmarkList, RemovesEveryEqualEntryKeepingTheOrder) {
    // AddBookmark refuses duplicates, so the repeated 0x0101 has to come from stored bytes.
    BookmarkList list = BookmarksFromStored(Bytes{1, 1, 2, 2, 1, 1, 3, 3, 0, 0});
    RemoveBookmark(list, 0x0101);
    EXPECT_EQ(list.entries, (Entries{0x0202, 0x0303, 0}));
    EXPECT_EQ(list.count, 2);
    RemoveBookmark(list, 0x0909);
    EXPECT_EQ(list.count, 2);
    // With no entries there is no terminator to step back from, and removal must leave the vector
    // empty.
    BookmarkList none;
    RemoveBookmark(none, 0x0101);
    EXPECT_TRUE(none.entries.empty());
}

TEST(BookmarkList, AFullListDropsTheAddition) {
    // One entry more than a 16-bit count can hold, without a terminator.
    Bytes stored;
    // The loop makes 65536 pairs, of which the reader keeps 65535. The counter is 32 bits wide
    // because a 16-bit one would never exceed 0xffff and the loop would not end.
    for (uint32_t i = 0; i <= 0xffff; ++i) stored.insert(stored.end(), {0x01, 0x01});
    BookmarkList list = BookmarksFromStored(stored);
    EXPECT_EQ(list.count, 0xffff);
    AddBookmark(list, 0x0202);
    EXPECT_EQ(list.count, 0xffff);
    EXPECT_FALSE(IsBookmarked(list, 0x0202));
    EXPECT_EQ(list.entries.back(), 0);
    // One call takes out all 65535 equal entries and leaves the terminator.
    RemoveBookmark(list, 0x0101);
    EXPECT_EQ(list.entries, Entries{0});
}

// Runs the bookmark functions on a list, day and prompt flag held by the fixture, with message
// boxes answered by a handler instead of a user. The wrappers qualify each call with kelvo::
// because the plain name would find the member itself.
class ProgramBookmarksTest : public testing::StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The handler reads answer_ at each request, so a test can change the reply between two
        // toggles without installing another handler.
        previous_ = SetMessageHandler([this](const MessageRequest& request) {
            asked_.push_back(request);
            return answer_;
        });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it must be replaced before the fixture
        // is destroyed.
        SetMessageHandler(previous_);
        StoreTest::TearDown();
    }
    // The reader's list and its current day, and the operations on them.
    void LoadBookmarks() { kelvo::LoadBookmarks(bookmarks_); }
    void SaveBookmarks() { kelvo::SaveBookmarks(bookmarks_); }
    void FreeBookmarks() { kelvo::FreeBookmarks(bookmarks_); }
    bool IsBookmarked() const { return kelvo::IsBookmarked(bookmarks_, day_.lesson); }
    void AddBookmark() { kelvo::AddBookmark(bookmarks_, day_.lesson); }
    void ToggleBookmark(bool marked) {
        kelvo::ToggleBookmark(bookmarks_, day_.lesson, marked, skipRemovePrompt_);
    }
    void SelectDay(AbsoluteDay day, ForceDay force) {
        kelvo::SelectDay(day_, chosenDay_, day, force);
    }

    BookmarkList bookmarks_;
    // ToggleBookmark sets this when the question is answered with Cancel, and later removals then
    // skip the question.
    bool skipRemovePrompt_ = false;
    DayState day_;
    bool chosenDay_ = false;
    MessageHandler previous_;
    std::vector<MessageRequest> asked_;
    MessageResult answer_ = MessageResult::Yes;
};

TEST_F(ProgramBookmarksTest, LoadAndSaveGoThroughTheStore) {
    LoadBookmarks();
    EXPECT_TRUE(bookmarks_.entries.empty());  // nothing stored
    SaveBookmarks();
    // Saving the unloaded list stores an empty one, which the next load tells apart from nothing
    // stored: entries then holds the single 0.
    EXPECT_EQ(ReadBinarySetting(kBookmarksSetting), (Bytes{0, 0}));
    LoadBookmarks();
    EXPECT_FALSE(bookmarks_.entries.empty());
    EXPECT_EQ(bookmarks_.count, 0);
    day_.lesson = 0x0505;
    AddBookmark();
    SaveBookmarks();
    // The list is emptied before the second load, so the bookmark found afterwards can only have
    // come from the store.
    FreeBookmarks();
    EXPECT_TRUE(bookmarks_.entries.empty());
    LoadBookmarks();
    EXPECT_TRUE(IsBookmarked());
}

TEST_F(ProgramBookmarksTest, ToggleAddsOrAsksBeforeRemoving) {
    day_.lesson = 0x0101;
    ToggleBookmark(IsBookmarked());
    EXPECT_TRUE(IsBookmarked());
    EXPECT_TRUE(asked_.empty());

    // No leaves the bookmark in place, though the request is still recorded. asked_ is not
    // cleared, so the later Yes brings its size to 2.
    answer_ = MessageResult::No;
    ToggleBookmark(IsBookmarked());
    EXPECT_TRUE(IsBookmarked());
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, u"Remove Bookmark?\n\nCancel - Don't ask again");
    EXPECT_EQ(asked_[0].caption, u"Bookmark");
    EXPECT_EQ(asked_[0].buttons, MessageButtons::YesNoCancel);

    answer_ = MessageResult::Yes;
    ToggleBookmark(IsBookmarked());
    EXPECT_FALSE(IsBookmarked());
    EXPECT_EQ(asked_.size(), 2u);
}

TEST_F(ProgramBookmarksTest, CancelRemovesAndStopsTheQuestionForTheRun) {
    day_.lesson = 0x0101;
    AddBookmark();
    answer_ = MessageResult::Cancel;
    ToggleBookmark(true);
    EXPECT_FALSE(IsBookmarked());
    EXPECT_TRUE(skipRemovePrompt_);
    // The second lesson is removed without a new request, so asked_ still holds only the first
    // one.
    day_.lesson = 0x0202;
    AddBookmark();
    ToggleBookmark(true);
    EXPECT_FALSE(IsBookmarked());
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(ProgramBookmarksTest, ASlot31LessonIsItsOwnBookmark) {
    // 29 Cheshvan 5768 reads slot 31; a 29 Cheshvan of a 30-day Cheshvan reads day 29.
    chosenDay_ = (kDefaultFlags & kFlagChosenDay) != 0;
    SelectDay(AbsoluteFromHebrew(8, 29, 5768), ForceDay::Yes);
    // The month is in the high byte and the slot in the low one: 0x08 for month 8, 0x1f for slot
    // 31.
    ASSERT_EQ(day_.lesson, 0x081f);
    AddBookmark();
    // Finds the first year from 5769 on whose Cheshvan has 30 days.
    int32_t year = 5769;
    while (!LongCheshvan(year)) ++year;
    SelectDay(AbsoluteFromHebrew(8, 29, year), ForceDay::Yes);
    EXPECT_EQ(day_.lesson & 0xff, 29);
    // The same calendar date now reads 0x081d, a different lesson, so the bookmark made in 5768
    // must not show.
    EXPECT_FALSE(IsBookmarked());
    SelectDay(AbsoluteFromHebrew(8, 29, 5768), ForceDay::Yes);
    EXPECT_TRUE(IsBookmarked());
}

}  // namespace
}  // namespace kelvo
