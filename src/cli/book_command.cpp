// "kelvo-cli book pack OUTDIR" and "kelvo-cli book check [--book DIR]".
#include "cli/book_command.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "book/book_check.h"
#include "book/book_packer.h"
#include "book/schedule.h"
#include "cli/exit_status.h"
#include "content/fetch_content.h"
#include "platform/files/open_file.h"

namespace kelvo {
namespace {

// Limits the failures printed one by one; the rest are only counted.
constexpr size_t kFailuresShown = 20;

int Usage() {
    std::fprintf(stderr,
                 "usage: kelvo-cli book pack OUTDIR\n       kelvo-cli book check [--book DIR]\n");
    return kExitUsage;
}

// Every block number a LessonId of either schedule, or the table of contents, can name.
std::set<uint16_t> BlockNumbers() {
    // A set, because many lessons share a block; it also makes the packing order ascending.
    std::set<uint16_t> numbers{kTocBlock};
    for (const ScheduleKind kind : {ScheduleKind::kCommon, ScheduleKind::kLeap}) {
        for (int month = 1; month <= 13; ++month) {
            // Tries days 1, 12 and 23 only. That finds every block as long as each one holds at
            // least one of these days, so a change to how AddressOfLesson groups days must be
            // matched here.
            for (int day = 1; day <= 31; day += 11) {
                numbers.insert(AddressOfLesson(MakeLessonId(kind, month, day)).container);
            }
        }
    }
    return numbers;
}

// Writes each block to a file named by its number. The first failure ends the run and leaves the
// files already written in place.
int Pack(const std::filesystem::path& directory) {
    std::error_code error;
    // An existing directory is no error here, and "wb" replaces files of the same name, so packing
    // again into the same folder works.
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "book pack: cannot create %s: %s\n", PathToUtf8(directory).c_str(),
                     error.message().c_str());
        return kExitNotWritten;
    }
    int written = 0;
    for (const uint16_t number : BlockNumbers()) {
        const std::optional<BlockBytes> block = BuiltInBlocks().FindBlock(number);
        // The numbers cover what a lesson id can name, which may be more than the book holds, so a
        // gap is skipped.
        if (!block) continue;
        const std::filesystem::path file = directory / (std::to_string(number) + ".bin");
        OwnedFile out(OpenFile(file, "wb"));
        const bool whole =
            out && std::fwrite(block->data(), 1, block->size(), out.get()) == block->size();
        // Buffered bytes may fail to reach the disk until the close, so its result counts too.
        // release() gives up ownership first, which prevents a second close.
        const bool closed = out && std::fclose(out.release()) == 0;
        if (!whole || !closed) {
            std::fprintf(stderr, "book pack: cannot write %s\n", PathToUtf8(file).c_str());
            return kExitNotWritten;
        }
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "book pack: the program holds no book\n");
        return kExitContent;
    }
    std::printf("book pack: wrote %d blocks to %s\n", written, PathToUtf8(directory).c_str());
    return kExitDone;
}

// Failures go to standard error and the summary to standard output, so the two can be redirected
// separately.
int Check(const BlockSource& source) {
    const BookCheckReport report = CheckBook(source);
    for (size_t i = 0; i < report.failures.size() && i < kFailuresShown; ++i) {
        std::fprintf(stderr, "book check: %s\n", report.failures[i].c_str());
    }
    // With 27 failures, 20 are printed and this line reports 7 more.
    if (report.failures.size() > kFailuresShown) {
        std::fprintf(stderr, "book check: ... and %zu more\n",
                     report.failures.size() - kFailuresShown);
    }
    std::printf("%s\n", report.summary.c_str());
    return report.ok() ? kExitDone : kExitContent;
}

}  // namespace

// Word counts must match exactly, so a missing or extra word leads to the usage text.
int RunBookCommand(std::span<const std::string> args) {
    if (args.size() == 2 && args[0] == "pack") return Pack(PathFromUtf8(args[1]));
    if (args.size() == 1 && args[0] == "check") return Check(BuiltInBlocks());
    if (args.size() == 3 && args[0] == "check" && args[1] == "--book") {
        const std::filesystem::path folder = PathFromUtf8(args[2]);
        // A wrong folder is a usage error, which keeps its exit status apart from that of a book
        // with bad content.
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(stderr, "book check: %s is not a directory\n", args[2].c_str());
            return kExitUsage;
        }
        const DirectoryBlockSource source(folder);
        return Check(source);
    }
    return Usage();
}

}  // namespace kelvo
