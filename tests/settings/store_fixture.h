// A fixture that points the settings store at a file in a fresh temporary folder,
// or on Windows at a fresh registry key of its own. There WriteFile and ReadFile
// translate between the store file's text and the registry's values, so that a
// test states the stored values the same way on both.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace kelvo::testing {

// The store file keeps its values in the order they were written; the registry
// under Wine lists a key's values by name, so there a test of the order of the
// writes compares the names sorted (AsListed) and checks no order.
#ifdef _WIN32
inline constexpr bool kStoreListsInWriteOrder = false;
#else
inline constexpr bool kStoreListsInWriteOrder = true;
#endif
inline std::vector<std::u16string> AsListed(std::vector<std::u16string> names) {
    if (!kStoreListsInWriteOrder) std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
// The registry side of the fixture (store_fixture_registry.cpp), kept out of
// this header so that windows.h's macros stay out of the tests.
void DeleteRegistryTree(const std::u16string& root);
void WriteStoreToRegistry(const std::u16string& root, std::string_view text);
std::string ReadStoreFromRegistry(const std::u16string& root);

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int count = 0;
        const std::string run = std::to_string(RunNumber()) + "-" + std::to_string(++count);
        root_ = u"Software\\Kelvo-tests\\run-" + std::u16string(run.begin(), run.end());
        DeleteRegistryTree(root_);
        SetSettingsRegistryRoot(root_);
        // No file is written on Windows: a test that the store stayed unwritten
        // looks at ReadFile too.
        folder_ = std::filesystem::temp_directory_path() / "kelvo-store-unused";
        file_ = folder_ / "Velmora" / "kelvo-settings.reg";
    }
    void TearDown() override {
        SetSettingsRegistryRoot({});
        DeleteRegistryTree(root_);
    }

  public:
    void WriteFile(std::string_view text) { WriteStoreToRegistry(root_, text); }
    // The two keys' values in the store file's text, or "" when neither exists.
    std::string ReadFile() const { return ReadStoreFromRegistry(root_); }

  protected:
    static int RunNumber();
    static std::wstring Wide(const std::u16string& text) {
        return std::wstring(text.begin(), text.end());
    }

    std::u16string root_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
};
#else
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvo-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "Velmora" / "kelvo-settings.reg";
        SetSettingsFilePath(file_);
    }
    void TearDown() override {
        SetSettingsFilePath({});
        std::filesystem::remove_all(folder_);
    }

  public:
    // Replaces any earlier content.
    void WriteFile(std::string_view text) {
        std::filesystem::create_directories(file_.parent_path());
        std::ofstream(file_, std::ios::binary) << text;
    }
    std::string ReadFile() const {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

  protected:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};
#endif

}  // namespace kelvo::testing
