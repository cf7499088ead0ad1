// The book a command reads: the block files in the folder given with --book,
// or the built-in book when no folder is given.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content/block_source.h"

namespace kelvo {

class ChosenBook {
  public:
    // Opens the folder, if one is given. Returns why it cannot be used (it is
    // not a folder), or an empty text.
    std::string Open(const std::optional<std::filesystem::path>& folder);
    // The folder's blocks once opened, otherwise the built-in book.
    const BlockSource& Source() const;

  private:
    std::optional<DirectoryBlockSource> directory_;
};

}  // namespace kelvo
