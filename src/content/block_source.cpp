// The in-memory and directory block sources, and the program-wide content source.
#include "content/block_source.h"

#include <cstdio>
#include <string>
#include <utility>

#include "content/container_layout.h"
#include "platform/files/open_file.h"

namespace kelvo {

void MemoryBlockSource::SetBlock(uint16_t number, std::vector<uint8_t> bytes) {
    blocks_[number] = std::move(bytes);
}

void MemoryBlockSource::RemoveBlock(uint16_t number) {
    blocks_.erase(number);
}

std::optional<BlockBytes> MemoryBlockSource::FindBlock(uint16_t number) const {
    auto it = blocks_.find(number);
    if (it == blocks_.end()) return std::nullopt;
    return BlockBytes(it->second);
}

DirectoryBlockSource::DirectoryBlockSource(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

namespace {

// The whole file, or nullopt when it does not exist. A file that exists but
// cannot be read, is not a regular file or is longer than any container counts as
// an empty block (one that cannot be loaded); at most one byte more than the
// longest container is read, so a huge file costs no memory. C stdio is used
// because it reports read errors by result rather than by exception.
std::optional<std::vector<uint8_t>> ReadBlockFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (!std::filesystem::is_regular_file(status)) return bytes;
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return bytes;
    bytes.resize(kLongestContainer + 1);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0 || n > kLongestContainer;
    std::fclose(file);
    bytes.resize(failed ? 0 : n);
    bytes.shrink_to_fit();
    return bytes;
}

}  // namespace

std::optional<BlockBytes> DirectoryBlockSource::FindBlock(uint16_t number) const {
    auto it = cache_.find(number);
    if (it == cache_.end()) {
        auto path = directory_ / (std::to_string(number) + ".bin");
        it = cache_.emplace(number, ReadBlockFile(path)).first;
    }
    if (!it->second) return std::nullopt;
    return BlockBytes(*it->second);
}

namespace {

// The seam through which the reader and tests put a book in place of the
// built-in one (SetContentSource); null: the built-in book.
const BlockSource*& ContentSourceSeam() {
    static const BlockSource* source = nullptr;
    return source;
}

}  // namespace

const BlockSource* ContentSource() {
    return ContentSourceSeam();
}

const BlockSource* SetContentSource(const BlockSource* source) {
    return std::exchange(ContentSourceSeam(), source);
}

}  // namespace kelvo
