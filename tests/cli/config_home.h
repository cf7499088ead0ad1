// A test with a per-user configuration folder of its own: XDG_CONFIG_HOME names
// a new empty folder while the test runs, so the command line and the store find
// no stored values of the user's; afterwards it is put back and the folder removed.
// On Windows the store is the registry: there the folder is only the test's own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "cli_runner.h"

namespace kelvo {

class OwnConfigHomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "kelvo-config-XXXXXX";
        ASSERT_NE(MakeTempFolder(pattern.data()), nullptr);
        dir_ = pattern;
#ifndef _WIN32
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old != nullptr) previous_ = old;
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
#endif
    }
    void TearDown() override {
#ifndef _WIN32
        if (previous_) {
            setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
#endif
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;

  private:
    std::optional<std::string> previous_;
};

}  // namespace kelvo
