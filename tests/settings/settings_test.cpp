// Loading the reader's state at start-up and writing it back at exit.
#include "app/reader_settings.h"
#include "app/reader_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "index/bookmarks.h"
#include "platform/message_box.h"
#include "program_values.h"
#include "search/search_text.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "settings/store_format.h"
#include "store_fixture.h"
#include "textview/font_spec.h"

namespace kelvo {
namespace {

// Checks how settings pass between the store and the shared Reader() state. Most tests write store
// text, run LoadSettings, LoadGutterWidth or SaveSettingsAtExit, and then examine the state or the
// stored values. The fixture gives each test its own store and a fresh Reader(), since that one
// object would otherwise carry values from test to test. Tests that save and then load clear the
// state in between, so that what they find can only have come from the store.
constexpr const char* kProductHeader = "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n";

class SettingsTest : public testing::StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        ResetState();
    }
    void TearDown() override {
        ResetState();
        StoreTest::TearDown();
    }
    // Assigning a default-constructed state drops texts, font, day and bookmarks at once. Tests
    // also call it midway to imitate a new start of the program.
    static void ResetState() { Reader() = ReaderState{}; }
    // The names of the product key's values in file order.
    std::vector<std::u16string> StoredNames() {
        // Parses the store afresh, so the names are those written, not those in memory. Sections
        // of other keys, such as the gutter's, are skipped, and the result is empty when the
        // product key holds nothing.
        std::vector<std::u16string> names;
        const StoreDocument doc = ParseStore(ReadFile());
        for (const auto& section : doc.sections) {
            if (section.keyPath != kProductKeyPath) continue;
            for (const auto& entry : section.entries) names.push_back(entry.value->name);
        }
        return names;
    }
};

TEST_F(SettingsTest, WithNoStoreEveryValueTakesItsDefault) {
    LoadSettings(Reader());
    // LoadGutterWidth both returns the width and keeps it in the state, so both are checked.
    EXPECT_EQ(LoadGutterWidth(Reader()), 10);
    EXPECT_EQ(Reader().gutterWidth, 10);
    EXPECT_EQ(Reader().flags, 0xd1140040u);
    EXPECT_EQ(Reader().programFont.faceName[0], u'\0');
    EXPECT_EQ(Reader().programFont.pointSize, 0);
    EXPECT_EQ(Reader().programFont.asciiBase, 97);
    EXPECT_EQ(Reader().searchText[0], '\0');
    EXPECT_EQ(Reader().day.currentDay, 0);
    EXPECT_EQ(Reader().day.lesson, 0);
    EXPECT_EQ(Reader().day.savedFirstLine, 0);
    EXPECT_EQ(Reader().day.captionLength, 0);
    EXPECT_TRUE(Reader().bookmarks.entries.empty());
    // Loading must not create the store: the defaults stay in memory.
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(SettingsTest, LoadsEachValueIntoItsHomeWithItsBounds) {
    // The order is month, day, year. 5768 is a leap year, so its month 12 is Adar I, as the
    // caption below shows.
    const AbsoluteDay day = AbsoluteFromHebrew(12, 3, 5768);
    char dayHex[9];
    std::snprintf(dayHex, sizeof dayHex, "%08x", static_cast<unsigned>(day));
    // A search text of 40 characters without a terminator, and integers given
    // in both forms.
    std::string search = "\"SearchString\"=hex:";
    // Gives the bytes 61 to 69 over and over, the letters a to i: i = 0 adds 61 without a comma, i
    // = 9 adds 61 again.
    for (int i = 0; i < 40; ++i) search += (i ? ",6" : "6") + std::to_string(1 + i % 9);
    WriteFile(std::string(kProductHeader) +
              "\"FontName\"=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\"\n" + search + "\n" +
              "\"FontSize\"=\"14\"\n"
              "\"FontAsciiBase\"=dword:00000041\n"
              "\"LastPosition\"=dword:00012345\n"
              "\"Flags\"=dword:00000084\n"
              "\"Day\"=dword:" +
              dayHex +
              "\n"
              "\"Lesson\"=dword:00011c03\n"
              "\"Bookmarks\"=hex:03,1c,01,01,00,00\n");
    LoadSettings(Reader());
    // Of the 36 stored characters 31 are kept.
    EXPECT_EQ(std::u16string(Reader().programFont.faceName), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    // The 40 stored bytes hold no zero, so the loader has to cut the text at 33 and terminate it
    // itself; without that, strlen would run on past the text.
    EXPECT_EQ(std::strlen(Reader().searchText), 33u);
    EXPECT_EQ(std::string(Reader().searchText, 3), "abc");
    EXPECT_EQ(Reader().programFont.pointSize, 14);
    EXPECT_EQ(Reader().programFont.asciiBase, 0x41);
    EXPECT_EQ(Reader().day.savedFirstLine, 0x2345);
    EXPECT_EQ(Reader().flags, 0x84u);
    EXPECT_EQ(Reader().day.currentDay, day);
    EXPECT_EQ(Reader().day.hebrewDate, (DateTriple{12, 3, 5768}));
    EXPECT_STREQ(Reader().day.caption, "3 Adar I, 5768");
    EXPECT_EQ(Reader().day.captionLength, 14);
    EXPECT_EQ(Reader().day.lesson, 0x1c03);  // the low 16 bits, as stored
    ASSERT_EQ(Reader().bookmarks.count, 2);
    // Ids are stored as 16-bit words, low byte first: 03,1c is 0x1c03. The closing zero word stays
    // in entries but is not counted, hence a count of 2 with three entries.
    EXPECT_EQ(Reader().bookmarks.entries, (std::vector<LessonId>{0x1c03, 0x0101, 0}));
}

// A chosen day with no usable stored day (out of range, 0, damaged or missing)
// would leave the reader on no day; it follows today instead.
TEST_F(SettingsTest, ADayOutsideTheCalendarIsDroppedAndTodayFollowed) {
    // As signed 32-bit numbers the first two are -1 and 2147483647. The text zz is no dword at
    // all, and the lone semicolon puts a comment line where the value would be, so Day is missing.
    for (const char* day : {"\"Day\"=dword:ffffffff", "\"Day\"=dword:7fffffff",
                            "\"Day\"=dword:00000000", "\"Day\"=dword:zz", ";"}) {
        ResetState();
        WriteFile(std::string(kProductHeader) + "\"Flags\"=dword:d1140044\n" + day +
                  "\n\"Lesson\"=dword:00000101\n");
        ::testing::internal::CaptureStderr();
        LoadSettings(Reader());
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Reader().day.currentDay, 0) << day;
        // Only bit 0x4 is cleared, turning d1140044 into d1140040; the other flags stay as stored.
        EXPECT_EQ(Reader().flags, 0xd1140040u) << day;
        EXPECT_EQ(Reader().day.captionLength, 0);
        EXPECT_EQ(Reader().day.lesson, 0x0101);
    }
}

// A damaged store file is told to the user once at start-up, in a message box
// that names the file and the problem; a clean or missing file shows nothing.
TEST_F(SettingsTest, ADamagedStoreFileIsReportedInOneMessageBoxAtStartUp) {
#ifdef _WIN32
    GTEST_SKIP() << "the registry holds no store file that could be damaged";
#endif
    std::vector<MessageRequest> shown;
    const MessageHandler previous = SetMessageHandler([&](const MessageRequest& request) {
        shown.push_back(request);
        return MessageResult::Ok;
    });
    LoadSettings(Reader());
    EXPECT_TRUE(shown.empty());
    WriteFile(std::string(kProductHeader) + "\"Flags\"=dword:00000040\n\"Day\"=dword:zz\n");
    ::testing::internal::CaptureStderr();
    LoadSettings(Reader());
    ::testing::internal::GetCapturedStderr();
    // The handler refers to the local vector, so it is replaced before the first ASSERT, which
    // returns from the test on failure and would leave a handler pointing at a destroyed object.
    SetMessageHandler(previous);
    ASSERT_EQ(shown.size(), 1u);
    const std::string text = ToUtf8(shown[0].text);
    EXPECT_NE(text.find(file_.string()), std::string::npos) << text;
    EXPECT_NE(text.find("line 3: unreadable dword value"), std::string::npos) << text;
    EXPECT_EQ(shown[0].caption, u"Kelvo");
    EXPECT_EQ(shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(Reader().flags, 0x40u);  // the readable values were read
}

TEST_F(SettingsTest, TheGutterComesOnlyFromTheGutterKeyAndIsNeverWritten) {
    WriteFile(std::string(kProductHeader) + "\"SurroundingGutter\"=dword:00000003\n");
    // The product key holds 3, yet the default comes back, because only the gutter key is
    // consulted.
    EXPECT_EQ(LoadGutterWidth(Reader()), 10);
    WriteFile("[HKEY_CURRENT_USER\\software\\Velmora]\n\"SurroundingGutter\"=\"4\"\n");
    EXPECT_EQ(LoadGutterWidth(Reader()), 4);
    // The 7 is the view's position, saved as LastPosition; it is not a width.
    SaveSettingsAtExit(Reader(), 7);
    EXPECT_EQ(ReadIntSetting(SettingsKey::Gutter, kSurroundingGutterSetting, 10), 4);
    EXPECT_EQ(ReadIntSetting(kSurroundingGutterSetting, -1), -1);
}

// The gutter is bounded where it is read, so that twice it (and the view's edges
// grown by it) stay far inside 32 bits; a negative gutter is none.
TEST_F(SettingsTest, AStoredGutterIsBoundedWhenRead) {
    // The stored numbers are taken as signed: ffffffff is -1 and 80000000 the lowest value, and
    // both become 0. Twice 40000000 would already overflow 32 signed bits. The 7fff row shows that
    // the upper bound is at most 32767, while 10 passes unchanged.
    const struct {
        const char* stored;
        int32_t gutter;
    } cases[] = {
        {"dword:40000000", kMaxGutterWidth},
        {"dword:7fffffff", kMaxGutterWidth},
        {"dword:00007fff", kMaxGutterWidth},
        {"dword:0000000a", 10},
        {"dword:00000000", 0},
        {"dword:ffffffff", 0},
        {"dword:80000000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(std::string("[HKEY_CURRENT_USER\\software\\Velmora]\n\"SurroundingGutter\"=") +
                  c.stored + "\n");
        EXPECT_EQ(LoadGutterWidth(Reader()), c.gutter);
        EXPECT_EQ(Reader().gutterWidth, c.gutter);
    }
}

TEST_F(SettingsTest, ExitWritesEveryValueInItsOrder) {
    testing::PutInMemory({.search = "light",
                          .face = u"DejaVu Serif",
                          .pointSize = 12,
                          .asciiBase = 97,
                          .flags = 0xd1140044u,
                          .day = 733000,
                          .lesson = 0x0912,
                          .bookmarks = {0x0912}});
    SaveSettingsAtExit(Reader(), uint16_t{17});
    EXPECT_EQ(testing::AsListed(StoredNames()),
              testing::AsListed({u"SearchString", u"FontName", u"FontSize", u"FontAsciiBase",
                                 u"LastPosition", u"Flags", u"Day", u"Lesson", u"Bookmarks"}));
    EXPECT_TRUE(Reader().bookmarks.entries.empty());  // freed
    // The search text is stored as bytes, including its terminating zero.
    EXPECT_EQ(ReadBinarySetting(kSearchStringSetting),
              (std::vector<uint8_t>{'l', 'i', 'g', 'h', 't', 0}));
    EXPECT_EQ(ReadStringSetting(kFontNameSetting), u"DejaVu Serif");
    EXPECT_EQ(ReadIntSetting(kLastPositionSetting, 0), 17);
    // 0x0912 goes out low byte first, followed by the zero word that ends the list.
    EXPECT_EQ(ReadBinarySetting(kBookmarksSetting), (std::vector<uint8_t>{0x12, 0x09, 0, 0}));
}

TEST_F(SettingsTest, EmptyOrZeroValuesAreNotWrittenAndKeepTheirStoredContent) {
    WriteFile(std::string(kProductHeader) +
              "\"SearchString\"=hex:6f,6c,64,00\n\"FontSize\"=dword:0000000b\n"
              "\"Lesson\"=dword:00000101\n");
    // Nothing in memory: no search, no face, size 0, base 0, no view, lesson 0.
    SaveSettingsAtExit(Reader(), std::nullopt);
    // Values already stored keep their places, and the three that are written regardless follow
    // them. FontName, FontAsciiBase and LastPosition are absent, having neither stored content nor
    // anything to write.
    EXPECT_EQ(testing::AsListed(StoredNames()),
              testing::AsListed(
                  {u"SearchString", u"FontSize", u"Lesson", u"Flags", u"Day", u"Bookmarks"}));
    EXPECT_EQ(ReadBinarySetting(kSearchStringSetting), (std::vector<uint8_t>{'o', 'l', 'd', 0}));
    EXPECT_EQ(ReadIntSetting(kFontSizeSetting, 0), 11);
    EXPECT_EQ(ReadIntSetting(kLessonSetting, 0), 0x0101);
    EXPECT_EQ(ReadIntSetting(kDaySetting, -1), 0);  // Day is always written, also as 0
    // An empty list is still written, as its closing zero word alone. So removed bookmarks stay
    // removed, unlike an emptied search text.
    EXPECT_EQ(ReadBinarySetting(kBookmarksSetting), (std::vector<uint8_t>{0, 0}));

    // So a search text emptied during a run comes back at the next start.
    ResetState();
    LoadSettings(Reader());
    EXPECT_STREQ(Reader().searchText, "old");
}

TEST_F(SettingsTest, AStoredTextIntegerIsWrittenBackAsAnInteger) {
    WriteFile(std::string(kProductHeader) + "\"FontSize\"=\"14\"\n");
    LoadSettings(Reader());
    SaveSettingsAtExit(Reader(), std::nullopt);
    const StoreDocument doc = ParseStore(ReadFile());
    const StoreValue* size = FindStoreValue(doc, kProductKeyPath, kFontSizeSetting);
    ASSERT_NE(size, nullptr);
    // Loading turned the text into a number, and saving replaces the stored value with a dword
    // instead of keeping its old kind.
    EXPECT_EQ(size->kind, kKindDword);
    EXPECT_EQ(ReadIntSetting(kFontSizeSetting, 0), 14);
}

TEST_F(SettingsTest, TheProgramStateSurvivesExitAndStart) {
    // The search text has 33 characters and the face name 31 units, the longest that loading
    // keeps, so neither may lose its last character.
    testing::PutInMemory({.search = "a search of exactly thirty-three!",
                          .face = u"Face name of thirty-one units..",
                          .pointSize = 18,
                          .asciiBase = 0x391,
                          .flags = 0x12345678u,
                          .day = AbsoluteFromHebrew(8, 29, 5768),
                          .lesson = 0x081f,
                          .bookmarks = {0x081f, 0x1c01, 0x0701}});
    // These are copies, because ResetState clears the originals before the comparison.
    const FontSpec font = Reader().programFont;
    const std::string search = Reader().searchText;
    const AbsoluteDay day = Reader().day.currentDay;
    // 0xfffe has its top bit set, so it would come back negative if the position were treated as a
    // signed 16-bit number.
    SaveSettingsAtExit(Reader(), uint16_t{0xfffe});

    ResetState();
    LoadSettings(Reader());
    EXPECT_EQ(std::u16string(Reader().programFont.faceName), std::u16string(font.faceName));
    EXPECT_EQ(Reader().programFont.pointSize, font.pointSize);
    EXPECT_EQ(Reader().programFont.asciiBase, font.asciiBase);
    EXPECT_EQ(Reader().searchText, search);
    EXPECT_EQ(Reader().flags, 0x12345678u);
    // Bit 0x4 is clear in 0x12345678, and the day is restored all the same: loading a valid Day
    // does not depend on that flag.
    EXPECT_EQ(Reader().day.currentDay, day);
    // The date has no stored value of its own; loading derives it from Day.
    EXPECT_EQ(Reader().day.hebrewDate, (DateTriple{8, 29, 5768}));
    EXPECT_EQ(Reader().day.lesson, 0x081f);
    EXPECT_EQ(Reader().day.savedFirstLine, 0xfffe);
    EXPECT_EQ(Reader().bookmarks.entries, (std::vector<LessonId>{0x081f, 0x1c01, 0x0701, 0}));
}

// Every value of the catalogue keeps its kind and content through the store.
TEST_F(SettingsTest, EveryCatalogueValueRoundTrips) {
    // Counts the values written and also varies their content, so that one value read in place of
    // another shows up. It is raised before use, so no integer is 0 and no byte block is empty.
    int n = 0;
    std::vector<SettingInfo> catalogue = ReaderSettingCatalogue();
    // A name listed in both catalogues would be counted twice but stored once, and the size check
    // at the end would fail.
    catalogue.insert(catalogue.end(), kSettingCatalogue.begin(), kSettingCatalogue.end());
    for (const SettingInfo& info : catalogue) {
        if (info.gutterKey) continue;  // read only
        ++n;
        switch (info.kind) {
            case SettingKind::Integer:
                // Negative numbers show that the sign survives the store.
                ASSERT_TRUE(WriteIntSetting(info.name, -1000 * n));
                EXPECT_EQ(ReadIntSetting(info.name, 0), -1000 * n);
                break;
            case SettingKind::Text: {
                // Hebrew letters, quotation marks and a line break would each damage a line of
                // store text if they were not encoded on writing and decoded on reading.
                const std::u16string text =
                    u"\u05e9\u05dc\u05d5\u05dd \"" + std::u16string(info.name) + u"\"\n";
                ASSERT_TRUE(WriteStringSetting(info.name, text));
                EXPECT_EQ(ReadStringSetting(info.name), text);
                break;
            }
            case SettingKind::Bytes: {
                // If the third value written is of this kind, it gets 39 bytes: 1, 4, 7 and so on.
                // The cast wraps larger results at 256.
                std::vector<uint8_t> bytes(static_cast<size_t>(n * 13));
                for (size_t i = 0; i < bytes.size(); ++i)
                    bytes[i] = static_cast<uint8_t>(i * n + 1);
                ASSERT_TRUE(WriteBinarySetting(info.name, bytes));
                EXPECT_EQ(ReadBinarySetting(info.name), bytes);
                break;
            }
        }
    }
    // One line each: names are not repeated.
    EXPECT_EQ(StoredNames().size(), static_cast<size_t>(n));
}

}  // namespace
}  // namespace kelvo
