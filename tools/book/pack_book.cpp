// kelvo-book-pack LISTING OUTDIR: the build's packer. Imports the verse listing,
// arranges and packs the book, and writes the blocks as one blob
// (book_blocks.bin) with its index (book_index.inc) for the builtin_book library.
// A file whose bytes would not change is left alone, so an unchanged book
// rebuilds nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "book/book_packer.h"
#include "book/book_text.h"

namespace {

// Turns a listing into two output files in one pass: read, import, pack, build the image, write.
// Each stage hands its result to the next, and a failed read, import, pack or write prints a
// message and ends the run with exit code 1, so nothing is written until packing has succeeded.
// Both outputs go through the same compare-then-replace helper, which reads the old file with the
// same reader as the listing.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Returns true both when the file already matches and when it was replaced. A missing or
// unreadable old file counts as different and is written.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& bytes) {
    std::string old;
    if (ReadFile(path, old) && old == bytes) return true;
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The stream's scope ends before the rename, so the file is closed by the time it takes
        // the target's name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    // With an error code the rename reports failure through the return value instead of throwing.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name counts as an argument, so two operands make 3. Wrong usage exits with 2,
    // apart from the 1 of a failed run.
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvo-book-pack LISTING OUTDIR\n");
        return 2;
    }
    std::string listing;
    if (!ReadFile(argv[1], listing)) {
        std::fprintf(stderr, "kelvo-book-pack: cannot read %s\n", argv[1]);
        return 1;
    }
    const kelvo::ImportResult imported = kelvo::ImportBookText(listing);
    // An empty error string is the sign of success, here and for the packed book.
    if (!imported.error.empty()) {
        std::fprintf(stderr, "kelvo-book-pack: %s: %s\n", argv[1], imported.error.c_str());
        return 1;
    }
    const kelvo::PackedBook book = kelvo::PackBook(imported.text);
    if (!book.error.empty()) {
        std::fprintf(stderr, "kelvo-book-pack: the book does not pack: %s\n", book.error.c_str());
        return 1;
    }
    const kelvo::BlockImage image = kelvo::MakeBlockImage(book.blocks);
    const std::filesystem::path directory = argv[2];
    std::filesystem::create_directories(directory);
    // The blob goes first, and if it fails the index is not attempted.
    if (!WriteIfChanged(directory / "book_blocks.bin",
                        std::string(image.blob.begin(), image.blob.end())) ||
        !WriteIfChanged(directory / "book_index.inc", image.index)) {
        std::fprintf(stderr, "kelvo-book-pack: cannot write to %s\n", argv[2]);
        return 1;
    }
    // The casts match each argument to its format, since printf cannot convert a 64-bit count to
    // what %llu expects.
    std::printf(
        "kelvo-book-pack: %zu verses, %zu blocks of %zu bytes; %llu bytes compressed to %llu; "
        "largest entry area %u bytes (container %u)\n",
        imported.text.verses.size(), book.blocks.size(), image.blob.size(),
        static_cast<unsigned long long>(book.uncompressedBytes),
        static_cast<unsigned long long>(book.compressedBytes), book.largestEntryArea,
        unsigned{book.largestContainer});
    return 0;
}
