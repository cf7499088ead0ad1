// The settings routines over a store file in a temporary folder.
#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "store_fixture.h"

namespace kelvo {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::StoreTest;

constexpr const char* kProductHeader = "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n";

// One stored value and what each read routine makes of it.
struct ReadCase {
    const char* line;         // the value line, named "V"
    // A text is folded one 16-bit unit at a time as n * 10 + (unit - 0x30), up to the first zero
    // unit. "1a" gives 1 * 10 + 49 = 59, "-5" gives -3 * 10 + 5 = -25, and "4294967296" is 2^32,
    // which wraps to 0.
    int32_t asInt;            // ReadIntSetting with default -7
    // The stored bytes are taken as little-endian pairs up to the first zero unit, whatever their
    // kind. hex:31,32,33,00 is thus the two units 0x3231 and 0x0033, and the lone byte of hex:35
    // still counts as the unit '5'.
    std::u16string asString;  // ReadStringSetting
    // The raw data with nothing cut off: an integer has its lowest byte first, and a text keeps
    // its two-byte terminator, so "14" is six bytes.
    Bytes asBytes;            // ReadBinarySetting
    // Bytes up to the first zero, at most seven and a terminator, so nine letters come back as
    // "ABCDEFG". Data that is empty or begins with a zero byte leaves the buffer alone, as
    // dword:80000000 does with its bytes 00 00 00 80.
    std::string asText;       // ReadTextSetting into 8 bytes that start as "untouched"
};

class ReadTableTest : public StoreTest, public ::testing::WithParamInterface<ReadCase> {};

// Every case has one value under the product key and sends it through all five read routines, so a
// change to how one kind is decoded shows up in each of them.
TEST_P(ReadTableTest, EachRoutineReadsTheStoredValue) {
    const ReadCase& c = GetParam();
    WriteFile(std::string(kProductHeader) + c.line + "\n");
    EXPECT_EQ(ReadIntSetting(u"V", -7), c.asInt);
    // The routine returns an optional, and an empty optional is unequal to any string. The cases
    // that expect u"" therefore also demand that the value counts as present.
    EXPECT_EQ(ReadStringSetting(u"V"), c.asString);
    EXPECT_EQ(ReadBinarySetting(u"V"), c.asBytes);
    EXPECT_EQ(ReadGlobalBinarySetting(u"V"), c.asBytes);
    std::array<char, 8> buffer{};
    // Copies seven letters and their terminator, which fills the buffer exactly. A case that
    // expects "untouch" proves that the routine wrote nothing, not even a terminator.
    std::memcpy(buffer.data(), "untouch", 8);
    ReadTextSetting(u"V", buffer);
    EXPECT_STREQ(buffer.data(), c.asText.c_str());
}

// The integer column shows which path a value takes. A dword of four bytes is used directly, and
// hex(4) with two bytes falls back to the default -7. Other kinds go through the text path even
// when they hold plain bytes: hex(b):32,00,00,00 is 2, the digit, not 0x32. In the nine-letter
// case the units 0x4241, 0x4443, 0x4645, 0x4847 and 0x49 fold to 188535675.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadTableTest,
    ::testing::Values(ReadCase{"\"V\"=dword:0000000e", 14, u"\x0e", {0x0e, 0, 0, 0}, "\x0e"},
                      ReadCase{"\"V\"=dword:ffffffff",
                               -1,
                               u"\xffff\xffff",
                               {0xff, 0xff, 0xff, 0xff},
                               "\xff\xff\xff\xff"},
                      ReadCase{"\"V\"=dword:80000000", INT32_MIN, u"", {0, 0, 0, 0x80}, "untouch"},
                      // The text path: digits as UTF-16 units, no digit test, arithmetic mod 2^32.
                      ReadCase{"\"V\"=\"14\"", 14, u"14", {'1', 0, '4', 0, 0, 0}, "1"},
                      ReadCase{"\"V\"=\"1a\"", 59, u"1a", {'1', 0, 'a', 0, 0, 0}, "1"},
                      ReadCase{"\"V\"=\"-5\"", -25, u"-5", {'-', 0, '5', 0, 0, 0}, "-"},
                      ReadCase{"\"V\"=\"4294967296\"",
                               0,
                               u"4294967296",
                               {'4', 0,   '2', 0,   '9', 0,   '4', 0,   '9', 0, '6',
                                0,   '7', 0,   '2', 0,   '9', 0,   '6', 0,   0, 0},
                               "4"},
                      ReadCase{"\"V\"=\"2147483648\"",
                               INT32_MIN,
                               u"2147483648",
                               {'2', 0,   '1', 0,   '4', 0,   '7', 0,   '4', 0, '8',
                                0,   '3', 0,   '6', 0,   '4', 0,   '8', 0,   0, 0},
                               "2"},
                      ReadCase{"\"V\"=\"\"", 0, u"", {0, 0}, "untouch"},
                      ReadCase{"\"V\"=hex:31,00,32,00", 12, u"12", {'1', 0, '2', 0}, "1"},
                      ReadCase{"\"V\"=hex:31,00,00,00,39,00", 1, u"1", {'1', 0, 0, 0, '9', 0}, "1"},
                      ReadCase{"\"V\"=hex:35", 5, u"5", {'5'}, "5"},
                      ReadCase{"\"V\"=hex:31,32,33,00",
                               (0x3231 - 0x30) * 10 + 3,
                               u"\x3231\x0033",
                               {'1', '2', '3', 0},
                               "123"},
                      ReadCase{"\"V\"=hex:41,42,43,44,45,46,47,48,49,00",
                               188535675,
                               u"\x4241\x4443\x4645\x4847\x0049",
                               {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 0},
                               "ABCDEFG"},
                      ReadCase{"\"V\"=hex:", 0, u"", {}, "untouch"},
                      ReadCase{"\"V\"=hex:00,00,41,00", 0, u"", {0, 0, 'A', 0}, "untouch"},
                      // An integer whose data is not 4 bytes cannot be read as one.
                      ReadCase{"\"V\"=hex(4):01,00", -7, u"\x01", {1, 0}, "\x01"},
                      ReadCase{"\"V\"=hex(b):32,00,00,00", 2, u"2", {'2', 0, 0, 0}, "2"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, and the value
        // lines are full of quotes and equals signs, so they cannot serve as names directly.
        return CaseName(info.param.line, info.index);
    });

TEST_F(StoreTest, WithNoFileEveryReadGivesItsDefaultAndCreatesNothing) {
    EXPECT_EQ(ReadIntSetting(u"Flags", 42), 42);
    EXPECT_EQ(ReadIntSetting(SettingsKey::Gutter, u"SurroundingGutter", 10), 10);
    EXPECT_EQ(ReadStringSetting(u"FontName"), std::nullopt);
    EXPECT_EQ(ReadBinarySetting(u"Bookmarks"), std::nullopt);
    EXPECT_EQ(ReadGlobalBinarySetting(u"DevMode"), std::nullopt);
    // Filled beforehand because this routine returns no default: for a missing value the caller's
    // own text stays in the buffer, and that text acts as the default.
    char text[4] = "abc";
    ReadTextSetting(u"SearchString", text);
    EXPECT_STREQ(text, "abc");
    // Checks the folder and not just the file, since a read that prepared the folder for a later
    // write would already leave a trace on disk.
    EXPECT_FALSE(std::filesystem::exists(file_.parent_path()));
}

TEST_F(StoreTest, AMissingKeyOrValueGivesTheDefaultAndReadsDoNotChangeTheFile) {
    const std::string text = std::string(kProductHeader) + "\"Other\"=dword:00000001\n";
    WriteFile(text);
    EXPECT_EQ(ReadIntSetting(u"Flags", 42), 42);
    // The product key does hold "Other", with the value 1. Getting 10 shows that a name missing
    // under the gutter key is not looked up under the product key.
    EXPECT_EQ(ReadIntSetting(SettingsKey::Gutter, u"Other", 10), 10);
    EXPECT_EQ(ReadStringSetting(u"FontName"), std::nullopt);
    // The text has no version line, which a write would add, so even a rewrite with the same
    // values would be noticed here.
    EXPECT_EQ(ReadFile(), text);
}

TEST_F(StoreTest, TheFirstWriteCreatesTheFolderFileAndKey) {
    // The value lies above INT32_MAX, so it passes through the signed parameter as a negative
    // number. The bits stay the same and the file shows the same eight hex digits.
    ASSERT_TRUE(WriteIntSetting(u"Flags", static_cast<int32_t>(0xd1140040u)));
    ASSERT_TRUE(WriteStringSetting(u"FontName", u"DejaVu Sans \u00e9"));
    ASSERT_TRUE(WriteTextSetting(u"SearchString", "abc"));
    const uint8_t bookmarks[] = {0x01, 0x01, 0x00, 0x00};
    ASSERT_TRUE(WriteBinarySetting(u"Bookmarks", bookmarks));
    // Compares the whole file, which pins the version line, the blank line and the order of the
    // values as the order of writing. It also pins the forms: a string is quoted UTF-8, a text is
    // hex bytes with its terminator, and a binary value is hex bytes with nothing added.
    EXPECT_EQ(ReadFile(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
              "\"Flags\"=dword:d1140040\n"
              "\"FontName\"=\"DejaVu Sans \xc3\xa9\"\n"
              "\"SearchString\"=hex:61,62,63,00\n"
              "\"Bookmarks\"=hex:01,01,00,00\n");
}

TEST_F(StoreTest, WritesStoreTheTerminatorAndStopAtAnInnerZero) {
    // The length is given because a view made from the bare literal would end at the inner zero,
    // and the routine's own cut would go untested. What is stored is "ab" and a zero unit, six
    // bytes.
    ASSERT_TRUE(WriteStringSetting(u"S", std::u16string_view(u"ab\0cd", 5)));
    EXPECT_EQ(ReadBinarySetting(u"S"), (Bytes{'a', 0, 'b', 0, 0, 0}));
    ASSERT_TRUE(WriteStringSetting(u"Empty", u""));
    EXPECT_EQ(ReadBinarySetting(u"Empty"), (Bytes{0, 0}));
    ASSERT_TRUE(WriteTextSetting(u"T", std::string_view("xy\0z", 4)));
    EXPECT_EQ(ReadBinarySetting(u"T"), (Bytes{'x', 'y', 0}));
    ASSERT_TRUE(WriteBinarySetting(u"B", {}));
    // An empty binary value is present with no data. Were it stored as missing, the read would
    // give an empty optional, which is unequal to an empty vector.
    EXPECT_EQ(ReadBinarySetting(u"B"), Bytes{});
}

TEST_F(StoreTest, ReadTextSettingBoundsItsCopyByTheBuffer) {
    ASSERT_TRUE(WriteTextSetting(u"T", "abcdef"));
    // Holds no terminator of its own, so the string comparison below depends on the routine
    // writing one within the four bytes: three letters and a zero.
    char small[4] = {'x', 'x', 'x', 'x'};
    ReadTextSetting(u"T", small);
    EXPECT_STREQ(small, "abc");
    // With room for one byte the copy is cut to no letters, yet the terminator is written. This
    // differs from an empty stored value, which leaves the buffer as it was.
    char one[1] = {'x'};
    ReadTextSetting(u"T", one);
    EXPECT_EQ(one[0], '\0');
    ReadTextSetting(u"T", std::span<char>());  // nothing to fill, nothing written
}

TEST_F(StoreTest, IntegersRoundTripAndTheTextFormIsRewrittenAsAnInteger) {
    // Covers both ends of the range and the sign. The default 12345 is not among the values, so a
    // write that got lost cannot pass as a round trip.
    for (int32_t v : {0, 1, -1, 97, 1000, INT32_MIN, INT32_MAX}) {
        ASSERT_TRUE(WriteIntSetting(u"N", v));
        EXPECT_EQ(ReadIntSetting(u"N", 12345), v);
    }
    WriteFile(std::string(kProductHeader) + "\"FontSize\"=\"14\"\n");
    ASSERT_EQ(ReadIntSetting(u"FontSize", 0), 14);
    // Writes back what was read, as a program does that loads its settings and saves them on exit.
    // The quoted "14" turns into dword:0000000e, which is the same number in the integer form.
    ASSERT_TRUE(WriteIntSetting(u"FontSize", ReadIntSetting(u"FontSize", 0)));
    EXPECT_NE(ReadFile().find("\"FontSize\"=dword:0000000e\n"), std::string::npos);
}

TEST_F(StoreTest, NamesAndKeysAreFoundWithoutRegardToCase) {
    WriteFile("[HKEY_CURRENT_USER\\VELMORA\\kelvo-english]\n\"fontsize\"=dword:00000003\n");
    EXPECT_EQ(ReadIntSetting(u"FontSize", 0), 3);
    // A third spelling of the name must hit the existing entry. The expected file keeps the
    // spelling already on disk for both key and value, and has no second entry that differs in
    // case alone.
    ASSERT_TRUE(WriteIntSetting(u"FONTSIZE", 4));
    EXPECT_EQ(ReadFile(),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\VELMORA\\kelvo-english]\n\"fontsize\"=dword:00000004\n");
}

TEST_F(StoreTest, TheGutterKeyIsSeparateAndNeverWritten) {
    // Both keys live in the same file, so what keeps them apart is the key path and not the file.
    WriteFile(
        "[HKEY_CURRENT_USER\\software\\Velmora]\n\"SurroundingGutter\"=dword:00000004\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n\"Flags\"=dword:00000000\n");
    EXPECT_EQ(ReadIntSetting(SettingsKey::Gutter, u"SurroundingGutter", 10), 4);
    EXPECT_EQ(ReadIntSetting(u"SurroundingGutter", 10), 10);
    // The write routine is called without a key and goes to the product key, so the same name now
    // exists twice with different values, 99 there and 4 under the gutter key.
    ASSERT_TRUE(WriteIntSetting(u"SurroundingGutter", 99));
    EXPECT_EQ(ReadIntSetting(SettingsKey::Gutter, u"SurroundingGutter", 10), 4);
}

TEST_F(StoreTest, AChangeMadeOnDiskIsSeenByTheNextCall) {
    ASSERT_TRUE(WriteIntSetting(u"N", 1));
    WriteFile(std::string(kProductHeader) + "\"N\"=dword:00000002\n");
    EXPECT_EQ(ReadIntSetting(u"N", 0), 2);
    // The write has to start from the file as it is on disk now. Starting from contents remembered
    // since the first write would bring N back to 1, which the read below would show.
    ASSERT_TRUE(WriteIntSetting(u"M", 3));
    EXPECT_EQ(ReadIntSetting(u"N", 0), 2);
}

TEST_F(StoreTest, AReadBatchLoadsTheFileOnceAndSeesTheStoresOwnWrites) {
    ASSERT_TRUE(WriteIntSetting(u"N", 1));
    {
        // While a read batch is open, reads share one load of the file. Batches nest, and the load
        // lasts until the outermost one ends or the store itself writes.
        SettingsReadBatch outer;
        EXPECT_EQ(ReadIntSetting(u"N", 0), 1);
        // A change made on disk behind the batch is not seen inside it...
        WriteFile(std::string(kProductHeader) + "\"N\"=dword:00000002\n");
        {
            SettingsReadBatch inner;
            EXPECT_EQ(ReadIntSetting(u"N", 0), 1);
        }
        EXPECT_EQ(ReadIntSetting(u"N", 0), 1);  // an inner batch's end keeps the load
        // ...but the store's own write is, and the reads after it load afresh.
        ASSERT_TRUE(WriteIntSetting(u"M", 3));
        EXPECT_EQ(ReadIntSetting(u"M", 0), 3);
        // The write of M took in the change on disk instead of overwriting it with the batch's
        // older contents, so N is now 2 and no longer 1.
        EXPECT_EQ(ReadIntSetting(u"N", 0), 2);
        // A second change from outside, to show that the load made after the write is shared in
        // its turn. It shows up as 4 after the outer batch has ended.
        WriteFile(std::string(kProductHeader) + "\"N\"=dword:00000004\n");
        EXPECT_EQ(ReadIntSetting(u"N", 0), 2);
    }
    EXPECT_EQ(ReadIntSetting(u"N", 0), 4);
}

TEST_F(StoreTest, ADamagedFileKeepsItsUnreadableLinesAndEveryReadableValue) {
    const std::string damaged =
        "garbage at the top\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
        "\"Flags\"=dword:00000040\n"
        "\"FontSize\"=dword:zz\n"
        "\x01\x02 binary noise \xff\n"
        "\"Day\"=dword:000b3b0a\n";
    WriteFile(damaged);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadIntSetting(u"Flags", 0), 0x40);
    // A value whose data cannot be parsed reads like a missing one and gives the caller's default,
    // while its line stays in the file.
    EXPECT_EQ(ReadIntSetting(u"FontSize", -1), -1);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("line 4"), std::string::npos) << message;
    EXPECT_NE(message.find("kept as they are"), std::string::npos) << message;

    ASSERT_TRUE(WriteIntSetting(u"Lesson", 0x0101));
    // After the write the unreadable lines keep their places among the values, the version line
    // goes above the leading garbage, and the new value is added at the end of its key.
    EXPECT_EQ(ReadFile(),
              "Windows Registry Editor Version 5.00\n"
              "garbage at the top\n\n"
              "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
              "\"Flags\"=dword:00000040\n"
              "\"FontSize\"=dword:zz\n"
              "\x01\x02 binary noise \xff\n"
              "\"Day\"=dword:000b3b0a\n"
              "\"Lesson\"=dword:00000101\n");
}

// A store exported by the registry editor (UTF-16LE with a byte order mark) is
// read and stays one UTF-16 file after a write.
TEST_F(StoreTest, AUtf16StoreIsReadAndStaysUtf16) {
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\r\n\"FontSize\"=dword:0000000e\r\n";
    std::string utf16 = "\xFF\xFE";
    // Adding a zero byte after each character makes UTF-16LE units, which is correct here because
    // the text is pure ASCII.
    for (char c : text) utf16 += std::string{c, '\0'};
    WriteFile(utf16);
    EXPECT_EQ(ReadIntSetting(u"FontSize", 0), 14);
    ASSERT_TRUE(WriteIntSetting(u"Day", 1));
    const std::string written = ReadFile();
    std::string expected = "\xFF\xFE";
    // The added line ends in \r\n like the rest of the file, and the byte order mark stands once
    // at the front. Appending UTF-8 or a bare \n would leave a file of mixed form.
    for (char c : text + "\"Day\"=dword:00000001\r\n") expected += std::string{c, '\0'};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(ReadIntSetting(u"Day", 0), 1);
}

TEST_F(StoreTest, AFileOfManyUnreadableLinesGetsAShortMessage) {
    std::string text = kProductHeader;
    // Far more bad lines than a message should list: 20 are reported one by one and the rest as a
    // count, 1000 - 20 = 980.
    for (int i = 0; i < 1000; ++i) text += "garbage\n";
    WriteFile(text);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadIntSetting(u"Flags", 7), 7);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("and 980 more"), std::string::npos) << message;
    EXPECT_LT(std::count(message.begin(), message.end(), '\n'), 25);
}

// The largest values the program writes: a full bookmark list and a device mode.
TEST_F(StoreTest, TheLargestValuesTheProgramWritesFitTheFile) {
    // Room for 65535 entries of two bytes and a two-byte end, 131072 bytes in all. As hex text in
    // the file the value takes several times that space, so the size limit for reading has to
    // leave room for it.
    Bytes bookmarks(0xffff * 2 + 2, 0xff);
    // Sets the last two bytes to zero, so the list ends in a zero entry after entries that are all
    // 0xff.
    bookmarks.back() = bookmarks[bookmarks.size() - 2] = 0;
    const Bytes devMode(16 * 1024, 0xab);
    ASSERT_TRUE(WriteTextSetting(u"SearchString", std::string(33, 'x')));
    ASSERT_TRUE(WriteBinarySetting(u"DevMode", devMode));
    ASSERT_TRUE(WriteBinarySetting(u"Bookmarks", bookmarks));
    EXPECT_EQ(ReadBinarySetting(u"Bookmarks"), bookmarks);
    EXPECT_EQ(ReadBinarySetting(u"DevMode"), devMode);
}

TEST_F(StoreTest, AFileTooLargeToReadIsMovedAsideBeforeAWrite) {
    WriteFile("[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n\"Flags\"=dword:00000040\n");
    // Grows the file to one byte past the limit; the added part reads as zeros. The good value at
    // the start stays, so the default read below shows that an oversized file is not read in part.
    std::filesystem::resize_file(file_, kMaxSettingsFileBytes + 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadIntSetting(u"Flags", 7), 7);
    ASSERT_TRUE(WriteIntSetting(u"Day", 5));
    const std::string message = ::testing::internal::GetCapturedStderr();
    std::filesystem::path aside = file_;
    aside += ".damaged";
    ASSERT_TRUE(std::filesystem::exists(aside)) << message;
    // The same size as before shows that the file was moved whole, not cut down to what the store
    // could have read.
    EXPECT_EQ(std::filesystem::file_size(aside), kMaxSettingsFileBytes + 1);
    EXPECT_NE(message.find(aside.string()), std::string::npos) << message;
    // The write began a new store at the old path, and that one is small enough to be read again.
    EXPECT_EQ(ReadIntSetting(u"Day", 0), 5);
}

// Only files this program made are removed: a temporary of a killed write has a
// name no person would choose. The user's copies beside the store stay, whatever
// their names look like, and so does anything that is not a plain file.
TEST_F(StoreTest, AWriteClearsTemporariesOfKilledWritesButNotTheUsersCopies) {
    // Creates the store and its folder first, so that files can be placed beside it.
    ASSERT_TRUE(WriteIntSetting(u"Flags", 1));
    // Appends to the complete file name, extension included, which is how the names of the
    // temporaries and of the moved copies are built.
    const auto beside = [&](const char* suffix) {
        std::filesystem::path p = file_;
        p += suffix;
        return p;
    };
    // Both carry the marker and then exactly six characters, the part that mkstemp fills in.
    const std::vector<std::filesystem::path> leftovers = {beside(".kelvo-unfinished-write-iXhLyn"),
                                                          beside(".kelvo-unfinished-write-Q9e_rt")};
    // Near misses on either half of the pattern: ".iXhLyn" has six such characters without the
    // marker, and "long-name" follows the marker but is nine characters long.
    const std::vector<std::filesystem::path> copies = {
        beside(".Backup"), beside(".MyCopy"),
        beside(".OldOne"), beside(".iXhLyn"),
        beside(".backup"), beside(".BACKUP"),
        beside(".old123"), beside(".damaged"),
        beside(".bak"),    beside(".kelvo-unfinished-write-long-name")};
    for (const auto& p : leftovers) std::ofstream(p) << "Windows Registry";
    for (const auto& p : copies) std::ofstream(p) << "a copy";
    // "folder" has six letters, so this name fits the pattern of a temporary completely. Its being
    // a folder is all that keeps it from being removed.
    const auto folderInTheWay = beside(".kelvo-unfinished-write-folder");
    std::filesystem::create_directory(folderInTheWay);
    ASSERT_TRUE(WriteIntSetting(u"Flags", 2));
    for (const auto& p : leftovers) EXPECT_FALSE(std::filesystem::exists(p)) << p;
    for (const auto& p : copies) EXPECT_TRUE(std::filesystem::exists(p)) << p;
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    EXPECT_EQ(ReadIntSetting(u"Flags", 0), 2);
}

TEST_F(StoreTest, AStoreThatCannotBeOpenedIsNotWrittenOver) {
    // A folder in the file's place can be neither read nor replaced.
    std::filesystem::create_directories(file_ / "inside");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadIntSetting(u"Flags", 7), 7);
    // The write must fail and not move the folder aside, unlike a file that is too large or is not
    // text, which is renamed before a new store is made.
    EXPECT_FALSE(WriteIntSetting(u"Flags", 1));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(file_ / "inside"));
}

TEST_F(StoreTest, AWriteThatCannotReachTheDiskReportsFailure) {
    // The folder's place is taken by a file, so the folder cannot be made.
    std::filesystem::create_directories(folder_);
    // A file stream creates no folders, which is why the folder above is made first. The settings
    // folder's own name then belongs to a plain file.
    std::ofstream(file_.parent_path()) << "not a folder";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteIntSetting(u"Flags", 1));
    ::testing::internal::GetCapturedStderr();
}

// How often words occur in a text.
size_t Occurrences(const std::string& text, const std::string& words) {
    size_t n = 0;
    // Moves on by one character and not by the length of the words, so overlapping matches count
    // too: "aa" occurs twice in "aaa".
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        ++n;
    }
    return n;
}

// A folder where this process cannot create files: a folder without write
// permission, or for the superuser (whom permissions do not stop) sysfs.
std::optional<std::filesystem::path> UnwritableFolder(const std::filesystem::path& scratch) {
    std::filesystem::path folder = scratch / "locked";
    if (::getuid() == 0) folder = "/sys";
    std::filesystem::create_directories(folder);
    // The permissions are changed just for the folder made here, not for /sys. Read and execute
    // still allow looking into the folder, while creating an entry in it is refused.
    if (::getuid() != 0)
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string probe = (folder / "probe-XXXXXX").string();
    // mkstemp writes the name it chose into its argument, so it needs a string that can be
    // changed.
    std::string name = probe;
    // Tries to create a real file instead of trusting the permission bits, since the user or the
    // file system may allow it all the same. If it succeeds, the probe is removed and the caller
    // gets no folder.
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) {
        ::close(fd);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return folder;
}

// One folder that is not writable: one report in words that name the problem,
// however many values the run tries to write, and the same words for the user.
TEST_F(StoreTest, AFolderThatIsNotWritableIsReportedOnceInItsOwnWords) {
    const auto folder = UnwritableFolder(folder_);
    // Without a folder that refuses files the writes below would succeed, so the test is skipped
    // and does not fail.
    if (!folder) GTEST_SKIP() << "no folder here refuses new files";
    SetSettingsFilePath(*folder / "kelvo-settings.reg");
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 26; ++i) EXPECT_FALSE(WriteIntSetting(u"Value", i));
    const std::string message = ::testing::internal::GetCapturedStderr();
    const std::string words = "The settings folder " + folder->string() + " is not writable.";
    // Counts the prefix of a report as well as its words, so a second report with different
    // wording would also fail the test.
    EXPECT_EQ(Occurrences(message, "Kelvo:"), 1u) << message;
    EXPECT_EQ(Occurrences(message, words), 1u) << message;
    EXPECT_EQ(SettingsWriteProblem(), words);
    std::error_code ignored;  // lets the fixture remove the locked folder again
    // For the superuser there is no "locked" folder, because /sys was used instead; the error from
    // that goes into the ignored code.
    std::filesystem::permissions(folder_ / "locked", std::filesystem::perms::owner_all, ignored);
}

// Each damaged state of the store file is reported once per run in words that
// name it, also across reads and writes that follow.
struct DamageCase {
    // Also the suffix of the generated test name, so it must be unique and made of letters, digits
    // or underscores. The test body compares it with "TooLarge".
    const char* name;
    // Gets the fixture as well as the path, so that a state can be built with the fixture's
    // WriteFile.
    std::function<void(StoreTest&, const std::filesystem::path&)> make;
    std::string words;  // in the report
};

class DamageReportTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageReportTest, IsReportedOnceInWordsThatNameIt) {
    const DamageCase& c = GetParam();
    c.make(*this, file_);
    ::testing::internal::CaptureStderr();
    // Fifteen calls that mix reads and writes. The results are ignored because they differ between
    // the states: a write fails on a folder but succeeds on a file with a bad line.
    for (int i = 0; i < 5; ++i) {
        (void)ReadIntSetting(u"Flags", 0);
        (void)WriteIntSetting(u"Day", i);
        (void)ReadStringSetting(u"FontName");
    }
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(message, c.words), 1u) << message;
    // "Unknown error" is what the C library says for an error code it has no words for, so it
    // would mean that a code which is not a system error got into the report.
    EXPECT_EQ(Occurrences(message, "Unknown error"), 0u) << message;
    const auto problem = SettingsFileProblem();
    if (std::string(c.name) != "TooLarge") {  // moved aside by the first write
        ASSERT_TRUE(problem);
        // The condition still holds after five rounds: the folder is in the way and the bad line
        // was kept by each write. Reporting once therefore limits the printed message, not what
        // this routine answers.
        EXPECT_NE(problem->find(c.words), std::string::npos) << *problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, DamageReportTest,
    ::testing::Values(
        DamageCase{"Folder",
                   [](StoreTest&, const std::filesystem::path& file) {
                       // Makes the missing parents, a folder in the store file's place and a
                       // folder inside that, so it is not empty.
                       std::filesystem::create_directories(file / "inside");
                   },
                   "is a folder"},
        DamageCase{"TooLarge",
                   [](StoreTest& test, const std::filesystem::path& file) {
                       test.WriteFile("[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n");
                       // resize_file needs an existing file, so the header is written first.
                       std::filesystem::resize_file(file, kMaxSettingsFileBytes + 1);
                   },
                   "is too large"},
        DamageCase{"UnreadableLines",
                   [](StoreTest& test, const std::filesystem::path&) {
                       test.WriteFile(
                           "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n\"Flags\"=dword:zz\n");
                   },
                   "a line that cannot be read"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AFileThatReadsCleanlyHasNoProblem) {
    // A store that does not exist yet is a normal first run and not a problem.
    EXPECT_EQ(SettingsFileProblem(), std::nullopt);
    ASSERT_TRUE(WriteIntSetting(u"Flags", 1));
    EXPECT_EQ(SettingsFileProblem(), std::nullopt);
}

// Writes inside a batch reach the file together at the end of the outermost
// batch; reads in between see them.
TEST_F(StoreTest, ABatchWritesItsValuesInOneReplaceAtItsEnd) {
    ASSERT_TRUE(WriteIntSetting(u"Old", 1));
    // Taken before the batch opens, to compare with the file while writes are pending.
    const std::string before = ReadFile();
    {
        SettingsWriteBatch outer;
        EXPECT_TRUE(WriteIntSetting(u"A", 2));
        {
            SettingsWriteBatch inner;
            EXPECT_TRUE(WriteStringSetting(u"B", u"text"));
            // True here means that the values were accepted by the enclosing batch. The file is
            // still unchanged, as the comparison with the earlier contents shows.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(WriteIntSetting(u"Old", 3));
        EXPECT_EQ(ReadFile(), before);
        EXPECT_EQ(ReadIntSetting(u"A", 0), 2);
        EXPECT_EQ(ReadStringSetting(u"B"), u"text");
        EXPECT_TRUE(outer.Commit());
        // Committing again with nothing new pending succeeds, so a caller may commit by hand and
        // let the batch end afterwards.
        EXPECT_TRUE(outer.Commit());
    }
    // Old was changed in place and keeps its position, while A and B follow in the order they were
    // written, the one from the inner batch included.
    EXPECT_EQ(ReadFile(),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n"
              "\"Old\"=dword:00000003\n\"A\"=dword:00000002\n\"B\"=\"text\"\n");
    // A batch without writes leaves the file alone.
    { SettingsWriteBatch empty; }
    EXPECT_EQ(ReadIntSetting(u"Old", 0), 3);
}

TEST_F(StoreTest, ABatchOverAStoreThatCannotBeReadFailsAndWritesNothing) {
    std::filesystem::create_directories(file_ / "inside");
    ::testing::internal::CaptureStderr();
    SettingsWriteBatch batch;
    // Fails at once and not just at the commit, because a pending write needs the store's present
    // contents to be added to.
    EXPECT_FALSE(WriteIntSetting(u"A", 1));
    EXPECT_FALSE(batch.Commit());
    ::testing::internal::GetCapturedStderr();
    // The write problem names the reason the store could not be read, so a user told of a failed
    // save learns the actual cause.
    EXPECT_NE(SettingsWriteProblem().find("is a folder"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(file_ / "inside"));
}

// A UTF-16 store without its byte order mark and one in big-endian order are
// read (the stored day is the reader's), and a write leaves every byte of them as
// it was apart from the new value: no UTF-8, no line end turned into another.
TEST_F(StoreTest, AUtf16StoreOfEitherOrderWithoutAMarkIsReadAndKeptInItsForm) {
    // Encodes ASCII text as UTF-16 by placing a zero byte before each character for big-endian
    // order or after it for little-endian.
    const auto wide = [](std::string_view text, bool big) {
        std::string out;
        for (char c : text) out += big ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\r\n\"Day\"=dword:000b3b0a\r\n";
    // Three forms: little-endian and big-endian without a mark, where the order has to be found
    // from the bytes themselves, and big-endian with its mark FE FF.
    for (const auto& [prefix, big] :
         {std::pair<std::string, bool>{"", false}, {"", true}, {"\xFE\xFF", true}}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        WriteFile(prefix + wide(text, big));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ReadIntSetting(u"Day", 0), 0xb3b0a);
        EXPECT_EQ(SettingsFileProblem(), std::nullopt);
        ASSERT_TRUE(WriteIntSetting(u"Lesson", 0x101));
        // Covers the read and the write together: an unusual encoding that can be read is no
        // reason for a message.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        // The prefix is compared too, so a store without a mark must not gain one and a store with
        // one must not lose it.
        EXPECT_EQ(ReadFile(), prefix + wide(text + "\"Lesson\"=dword:00000101\r\n", big));
    }
}

// A file that is not text in any form the store reads is not read, and the next
// write keeps it byte for byte under a name the report gives.
TEST_F(StoreTest, AFileThatIsNoTextOfOursIsKeptByteForByte) {
    std::string utf32;
    for (char c : std::string_view("[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\r\n")) {
        // Four bytes for each character, lowest first, is UTF-32 without a mark. It resembles
        // UTF-16LE in its first two bytes but has a zero unit after every character.
        utf32 += std::string{c, '\0', '\0', '\0'};
    }
    WriteFile(utf32);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadIntSetting(u"Day", 7), 7);
    const auto problem = SettingsFileProblem();
    ASSERT_TRUE(problem);
    std::filesystem::path aside = file_;
    aside += ".damaged";
    EXPECT_NE(problem->find("not text"), std::string::npos) << *problem;
    // Asked before any write, the report already names the place where the file will go, and the
    // write below has to keep to that name.
    EXPECT_NE(problem->find(aside.string()), std::string::npos) << *problem;
    ASSERT_TRUE(WriteIntSetting(u"Day", 5));
    ::testing::internal::GetCapturedStderr();
    std::ifstream in(aside, std::ios::binary);
    // Read in binary and compared as a whole, because a copy passed through any decoding would
    // lose or change the zero bytes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), utf32);
    EXPECT_EQ(ReadIntSetting(u"Day", 0), 5);
}

// The report names the copy that is really made when ".damaged" is taken.
TEST_F(StoreTest, TheReportNamesTheRealCopyOfAFileMovedAside) {
    WriteFile(kProductHeader);
    std::filesystem::resize_file(file_, kMaxSettingsFileBytes + 1);
    std::filesystem::path first = file_, second = file_;
    first += ".damaged";
    second += ".damaged-2";
    // Takes the first choice of name, so the store has to move on to ".damaged-2".
    std::ofstream(first) << "an earlier copy";
    ::testing::internal::CaptureStderr();
    const auto problem = SettingsFileProblem();
    ASSERT_TRUE(problem);
    // The first copy's path is the beginning of the second's, so the search is for the longer one.
    // The word after it makes sure that the name ends there.
    EXPECT_NE(problem->find(second.string() + " when"), std::string::npos) << *problem;
    ASSERT_TRUE(WriteIntSetting(u"Day", 5));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The message printed by the write must give the same name as the forecast above, now as a
    // thing done.
    EXPECT_NE(said.find("kept as " + second.string() + "."), std::string::npos) << said;
    EXPECT_EQ(std::filesystem::file_size(second), kMaxSettingsFileBytes + 1);
    std::ifstream in(first);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an earlier copy");
}

TEST_F(StoreTest, OneUnreadableLineIsKeptAsItIs) {
    WriteFile(std::string(kProductHeader) + "\"Flags\"=dword:zz\n");
    // Nothing was read before this call, so the routine has to look at the file itself and not
    // just repeat an earlier finding.
    const auto problem = SettingsFileProblem();
    ASSERT_TRUE(problem);
    // One bad line gets the singular wording; the damaged file with several such lines is
    // described as "kept as they are".
    EXPECT_NE(problem->find("a line that cannot be read; it is kept as it is:"), std::string::npos)
        << *problem;
}

// Other roots' keys and key deletions of a full export are no damage to report;
// a NUL that would cut a text value and a header with a stray backslash are.
TEST_F(StoreTest, OnlyLinesThatCannotBeReadAreReported) {
    WriteFile(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora]\n\"Path\"=\"C:\\\\Kelvo\"\n\n"
        "[-HKEY_CURRENT_USER\\Velmora\\Old]\n\n"
        "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English]\n\"Flags\"=dword:00000040\n");
    EXPECT_EQ(SettingsFileProblem(), std::nullopt);
    EXPECT_EQ(ReadIntSetting(u"Flags", 0), 0x40);

    // The explicit length of 26 carries the text past its NUL: 12 characters up to the opening
    // quote, 6 for the name, the NUL, 5 more letters, a quote and the line end.
    WriteFile(std::string(kProductHeader) + std::string("\"FontName\"=\"Dejavu\0Serif\"\n", 26) +
              "[HKEY_CURRENT_USER\\Velmora\\Kelvo-English\\]\n\"Flags\"=dword:00000040\n");
    ::testing::internal::CaptureStderr();
    const auto problem = SettingsFileProblem();
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("line 2: text value holding a NUL character"), std::string::npos)
        << *problem;
    EXPECT_NE(problem->find("line 3: section header with an empty key name"), std::string::npos)
        << *problem;
    // The value counts as missing and is not handed out cut short as "Dejavu".
    EXPECT_EQ(ReadStringSetting(u"FontName"), std::nullopt);
}

// A store that is a symbolic link stays one, also when it leads nowhere yet: the
// write goes to the file the link (or a chain of links) leads to.
TEST_F(StoreTest, AStoreThatIsASymbolicLinkStaysOne) {
    const std::filesystem::path elsewhere = folder_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(file_.parent_path());
    const std::filesystem::path middle = folder_ / "middle.reg";
    // A relative target is resolved from the folder that holds the link, so this one leads up to
    // middle.reg, and middle.reg leads on to the file in elsewhere.
    std::filesystem::create_symlink("../middle.reg", file_);
    std::filesystem::create_symlink("elsewhere/real.reg", middle);
    // In the first round the end of the chain does not exist yet and must be created there. In the
    // second it exists and is replaced, which is where a rename onto the link itself would turn
    // the link into a plain file.
    for (int value : {1, 2}) {  // made through the links, then replaced through them
        ASSERT_TRUE(WriteIntSetting(u"Day", value));
        EXPECT_TRUE(std::filesystem::is_symlink(file_));
        EXPECT_TRUE(std::filesystem::is_symlink(middle));
        EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere / "real.reg"));
        EXPECT_EQ(ReadIntSetting(u"Day", 0), value);
    }
    // A link into a folder that is not there is left as it is.
    std::filesystem::remove(middle);
    // A missing folder behind a link may be a drive that is not mounted. The store's own missing
    // folder is created by a first write, but this one must not be.
    std::filesystem::create_symlink(folder_ / "unmounted" / "real.reg", middle);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteIntSetting(u"Day", 3));
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(SettingsWriteProblem().find("whose folder does not exist"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(middle));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "unmounted"));
}

// A user who made the store read-only keeps it as it is: writes fail and say
// why, once, whoever runs the program (also the superuser).
TEST_F(StoreTest, AReadOnlyStoreIsLeftAsItIs) {
    ASSERT_TRUE(WriteIntSetting(u"Day", 1));
    // Removes write permission for everyone. Replacing a file by rename needs permission on the
    // folder and not on the file, so the store has to look at the file's own mode to respect this.
    std::filesystem::permissions(file_, std::filesystem::perms(0444));
    const std::string before = ReadFile();
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(WriteIntSetting(u"Day", 2 + i));
    {
        SettingsWriteBatch batch;
        WriteIntSetting(u"Lesson", 5);
        // The batch must refuse as well. Its attempt also falls inside the captured output, so it
        // may not add a second report.
        EXPECT_FALSE(batch.Commit());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(), before);
    // A write that made the file writable for a moment, or put a new one in its place, could leave
    // other permissions behind.
    EXPECT_EQ(std::filesystem::status(file_).permissions(), std::filesystem::perms(0444));
    const std::string words = "The settings file " + file_.string() + " is read-only";
    EXPECT_NE(SettingsWriteProblem().find(words), std::string::npos) << SettingsWriteProblem();
    size_t count = 0;
    for (size_t at = said.find(words); at != std::string::npos; at = said.find(words, at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 1u) << said;
}

// A store with a second hard link stays one file with it.
TEST_F(StoreTest, AHardLinkedStoreKeepsItsLink) {
    // The long value comes first so that the second write makes the file shorter, the case in
    // which old text could remain behind the new end.
    ASSERT_TRUE(WriteStringSetting(u"FontName", u"A rather long face name"));
    const std::filesystem::path other = folder_ / "linked.reg";
    std::filesystem::create_hard_link(file_, other);
    ASSERT_TRUE(WriteStringSetting(u"FontName", u"Short"));
    EXPECT_EQ(std::filesystem::hard_link_count(file_), 2u);
    // Both names must still lead to the same file. Renaming a new file over the store would leave
    // the other name with the old contents, so a store with a second link has to be written in
    // place.
    EXPECT_TRUE(std::filesystem::equivalent(file_, other));
    std::ifstream in(other, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ReadFile());
    EXPECT_EQ(ReadStringSetting(u"FontName"), u"Short");
}

TEST(SettingsFilePath, FollowsXdgConfigHomeElseTheHomeFolder) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may free or overwrite the text that getenv pointed to. Later
    // the pointer is used just to tell whether the variable was set.
    const std::string saved = savedXdg ? savedXdg : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultSettingsFilePath(), "/tmp/xdg-test/Velmora/kelvo-settings.reg");
    setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Without a home folder there is no expected path to compare with, so this part is left out.
    if (!home.empty()) {
        EXPECT_EQ(DefaultSettingsFilePath(),
                  std::filesystem::path(home) / ".config/Velmora/kelvo-settings.reg");
    }
    if (savedXdg) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        // A variable that was not set is removed again instead of being left empty, so later tests
        // in this process find the environment they would have had.
        unsetenv("XDG_CONFIG_HOME");
    }
    SetSettingsFilePath("/somewhere/else.reg");
    EXPECT_EQ(SettingsFilePath(), "/somewhere/else.reg");
    // An empty path takes the override back. It also cleans up here, since the path is kept for
    // the whole process and this test has no fixture to restore it.
    SetSettingsFilePath({});
    EXPECT_EQ(SettingsFilePath(), DefaultSettingsFilePath());
}

}  // namespace
}  // namespace kelvo
