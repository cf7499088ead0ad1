// kelvo-cli book pack and check: files as the directory source reads them,
// exit statuses for a sound book, a damaged one and bad arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/book_command.h"

namespace kelvo {
namespace {

// Runs the book command inside the test process, so its errors are read through gtest's stderr
// capture and its exit status is a plain return value. The fixture only reserves a folder path for
// each test and clears it before and after; pack itself has to create the folder.
int RunBook(std::vector<std::string> args) {
    return RunBookCommand(args);
}

class BookCommand : public testing::Test {
  protected:
    void SetUp() override {
        directory_ =
            std::filesystem::temp_directory_path() /
            ("kelvo-book-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left under the same name by an interrupted run would add its files to the count
        // in the pack test.
        std::filesystem::remove_all(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }
    std::filesystem::path directory_;
};

TEST_F(BookCommand, PackWritesBlocksThatCheckAccepts) {
    ASSERT_EQ(RunBook({"pack", directory_.string()}), 0);
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(directory_)) {
        EXPECT_EQ(file.path().extension(), ".bin");
        ++files;
    }
    EXPECT_EQ(files, 76);
    EXPECT_TRUE(std::filesystem::exists(directory_ / "1001.bin"));
    EXPECT_TRUE(std::filesystem::exists(directory_ / "32767.bin"));
    EXPECT_EQ(RunBook({"check", "--book", directory_.string()}), 0);

    // Cutting one block to 100 bytes leaves the other 75 files as packed, so status 3 and the
    // container number on stderr come from this damage alone.
    std::filesystem::resize_file(directory_ / "1050.bin", 100);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunBook({"check", "--book", directory_.string()}), 3);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("container 1050"), std::string::npos);
}

TEST_F(BookCommand, CheckOfTheBuiltInBookPasses) {
    EXPECT_EQ(RunBook({"check"}), 0);
}

TEST_F(BookCommand, RefusesBadArguments) {
    testing::internal::CaptureStderr();
    // SetUp leaves no folder behind and nothing here packs one, so this path cannot exist: a bad
    // argument, 2, not a faulty book, 3.
    EXPECT_EQ(RunBook({"check", "--book", (directory_ / "none").string()}), 2);
    EXPECT_EQ(RunBook({}), 2);
    EXPECT_EQ(RunBook({"pack"}), 2);
    EXPECT_EQ(RunBook({"check", "--bok", "x"}), 2);
    // Ends the capture, since gtest allows one stderr capturer at a time; the text is dropped
    // because only the statuses matter here.
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace kelvo
