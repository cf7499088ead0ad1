// The settings store's registry backend (Windows): the values land under the
// two keys with the registry's own kinds, reads create nothing, a batch lands
// whole (one key written, then renamed into place), and what an interrupted
// batch left is finished or discarded.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "store_fixture.h"

namespace kelvo {
namespace {

class RegistryStoreTest : public testing::StoreTest {
  protected:
    std::wstring ProductPath() const { return Wide(root_ + u"\\Velmora\\Kelvo-English"); }
    std::wstring StagingPath() const { return ProductPath() + L".kelvo-unfinished-write"; }

    bool KeyExists(const std::wstring& path) const {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    // The kind and size of a value as the registry holds it, or -1 when missing.
    std::pair<DWORD, DWORD> KindAndSize(const std::wstring& path, const wchar_t* name) const {
        DWORD kind = 0;
        DWORD size = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &kind,
                         nullptr, &size) != ERROR_SUCCESS) {
            return {static_cast<DWORD>(-1), 0};
        }
        return {kind, size};
    }
    void SetDword(const std::wstring& path, const wchar_t* name, DWORD value) const {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name, REG_DWORD, &value, 4),
                  ERROR_SUCCESS);
    }
};

TEST_F(RegistryStoreTest, ValuesHaveTheRegistrysKindsUnderTheProductKey) {
    ASSERT_TRUE(WriteIntSetting(u"Flags", static_cast<int32_t>(0xd1140040)));
    ASSERT_TRUE(WriteStringSetting(u"FontName", u"DejaVu Serif"));
    ASSERT_TRUE(WriteTextSetting(u"SearchString", "light"));
    const uint8_t marks[] = {1, 1, 0, 0};
    ASSERT_TRUE(WriteBinarySetting(u"Bookmarks", marks));

    struct Case {
        const wchar_t* name;
        DWORD kind;
        DWORD size;
    };
    const Case cases[] = {
        {L"Flags", REG_DWORD, 4},
        {L"FontName", REG_SZ, 12 * 2 + 2},
        {L"SearchString", REG_BINARY, 6},
        {L"Bookmarks", REG_BINARY, 4},
    };
    for (const Case& c : cases) {
        const auto [kind, size] = KindAndSize(ProductPath(), c.name);
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
    }
    EXPECT_EQ(static_cast<uint32_t>(ReadIntSetting(u"flags", 0)), 0xd1140040u);
    EXPECT_EQ(ReadStringSetting(u"FontName"), u"DejaVu Serif");
    EXPECT_EQ(ReadBinarySetting(u"Bookmarks"), std::vector<uint8_t>(marks, marks + 4));
}

TEST_F(RegistryStoreTest, ReadsCreateNoKeyAndGiveTheDefaults) {
    EXPECT_EQ(ReadIntSetting(u"Flags", 7), 7);
    EXPECT_EQ(ReadIntSetting(SettingsKey::Gutter, u"SurroundingGutter", 10), 10);
    EXPECT_FALSE(ReadStringSetting(u"FontName"));
    EXPECT_FALSE(ReadBinarySetting(u"Bookmarks"));
    EXPECT_FALSE(KeyExists(Wide(root_ + u"\\Velmora")));
    EXPECT_FALSE(KeyExists(Wide(root_ + u"\\software\\Velmora")));
}

TEST_F(RegistryStoreTest, TheGutterIsReadFromItsOwnKey) {
    SetDword(Wide(root_ + u"\\software\\Velmora"), L"SurroundingGutter", 3);
    EXPECT_EQ(ReadIntSetting(SettingsKey::Gutter, u"SurroundingGutter", 10), 3);
    EXPECT_EQ(ReadIntSetting(u"SurroundingGutter", 10), 10);
}

TEST_F(RegistryStoreTest, ATextReadsAsAnIntegerOfItsDigits) {
    const std::wstring digits = L"14";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, ProductPath().c_str(), L"FontSize", REG_SZ,
                              digits.c_str(), 6),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadIntSetting(u"FontSize", 0), 14);
    ASSERT_TRUE(WriteIntSetting(u"FontSize", 14));
    EXPECT_EQ(KindAndSize(ProductPath(), L"FontSize").first, static_cast<DWORD>(REG_DWORD));
}

TEST_F(RegistryStoreTest, ABatchLandsWholeAndKeepsTheOtherValues) {
    ASSERT_TRUE(WriteIntSetting(u"Top", 5));
    {
        SettingsWriteBatch batch;
        ASSERT_TRUE(WriteIntSetting(u"Flags", 4));
        ASSERT_TRUE(WriteIntSetting(u"Day", 739000));
        // Inside the batch reads see its values, the registry does not yet.
        EXPECT_EQ(ReadIntSetting(u"Day", 0), 739000);
        EXPECT_EQ(KindAndSize(ProductPath(), L"Day").first, static_cast<DWORD>(-1));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(ReadIntSetting(u"Top", 0), 5);
    EXPECT_EQ(ReadIntSetting(u"Flags", 0), 4);
    EXPECT_EQ(ReadIntSetting(u"Day", 0), 739000);
    EXPECT_FALSE(KeyExists(StagingPath()));
    EXPECT_EQ(KindAndSize(ProductPath(), L"kelvo-write-complete").first, static_cast<DWORD>(-1));
}

// A batch interrupted before its staging key was complete leaves the old
// values; one interrupted after (the product key already deleted, or not yet)
// lands at the next use of the store.
TEST_F(RegistryStoreTest, AnInterruptedBatchIsFinishedOrDiscarded) {
    struct Case {
        const char* name;
        bool marked;
        bool productLeft;
        int32_t expectedDay;
    };
    const Case cases[] = {
        {"unmarked staging: old values", false, true, 1},
        {"marked staging, old key still there: new values", true, true, 2},
        {"marked staging, old key gone: new values", true, false, 2},
    };
    for (const Case& c : cases) {
        RegDeleteTreeW(HKEY_CURRENT_USER, Wide(root_).c_str());
        if (c.productLeft) SetDword(ProductPath(), L"Day", 1);
        SetDword(StagingPath(), L"Day", 2);
        if (c.marked) SetDword(StagingPath(), L"kelvo-write-complete", 1);
        EXPECT_EQ(ReadIntSetting(u"Day", 0), c.expectedDay) << c.name;
        EXPECT_FALSE(KeyExists(StagingPath())) << c.name;
        EXPECT_EQ(KindAndSize(ProductPath(), L"kelvo-write-complete").first, static_cast<DWORD>(-1))
            << c.name;
    }
}

TEST_F(RegistryStoreTest, AFailedBatchKeepsTheOldValuesAndSaysWhy) {
    ASSERT_TRUE(WriteIntSetting(u"Day", 1));
    // A value name longer than the registry allows fails the staging write.
    const std::u16string tooLong(20000, u'x');
    {
        SettingsWriteBatch batch;
        WriteIntSetting(u"Day", 2);
        WriteIntSetting(tooLong, 3);
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(ReadIntSetting(u"Day", 0), 1);
    EXPECT_FALSE(KeyExists(StagingPath()));
    EXPECT_NE(SettingsWriteProblem().find("registry"), std::string::npos) << SettingsWriteProblem();
}

}  // namespace
}  // namespace kelvo
