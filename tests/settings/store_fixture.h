// A fixture that points the settings store at a file in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/settings_store.h"

namespace kelvo::testing {

// Gives each test its own empty temporary folder and points the settings store at a file path
// inside it. SetUp creates only the folder, so a test starts without a store file until WriteFile
// or a save makes one. TearDown resets the path before deleting the folder.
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

}  // namespace kelvo::testing
