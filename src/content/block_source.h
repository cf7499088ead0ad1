// Where the numbered content blocks come from.
//
// A BlockSource maps a block number to the block's bytes, read in place: the
// bytes stay valid for the life of the source and are never copied or changed.
// Three sources exist: the blocks compiled into the executable, a directory of
// files named by number ("1001.bin"), and an in-memory set for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace kelvo {

using BlockBytes = std::span<const uint8_t>;

class BlockSource {
  public:
    virtual ~BlockSource() = default;
    // The block's bytes, or nullopt when no block has that number. A present
    // but empty block yields an empty span.
    virtual std::optional<BlockBytes> FindBlock(uint16_t number) const = 0;
};

// Blocks held in memory, for tests and tools.
class MemoryBlockSource final : public BlockSource {
  public:
    void SetBlock(uint16_t number, std::vector<uint8_t> bytes);
    void RemoveBlock(uint16_t number);
    std::optional<BlockBytes> FindBlock(uint16_t number) const override;

  private:
    std::map<uint16_t, std::vector<uint8_t>> blocks_;
};

// Blocks read from files "<number>.bin" in a directory. Each file is read once,
// when first asked for, and kept for the life of the source. A file that cannot be
// read, or is longer than any container (kLongestContainer bytes), is an empty block.
class DirectoryBlockSource final : public BlockSource {
  public:
    explicit DirectoryBlockSource(std::filesystem::path directory);
    std::optional<BlockBytes> FindBlock(uint16_t number) const override;

  private:
    std::filesystem::path directory_;
    mutable std::map<uint16_t, std::optional<std::vector<uint8_t>>> cache_;
};

// The book compiled into the executable (defined by the builtin_book library).
const BlockSource& BuiltInBlocks();

// The source FetchContent reads from, or nullptr while none is set (every fetch
// then fails with code 1). Programs set it once at start-up, usually to
// &BuiltInBlocks(); the source must outlive every fetch.
const BlockSource* ContentSource();
// Replaces the source and returns the previous one.
const BlockSource* SetContentSource(const BlockSource* source);

}  // namespace kelvo
