/*
 * Checks and keeps a command's book folder; once one is opened, Source refers to a member of the
 * ChosenBook, which must outlive that reference.
 */
#include "cli/chosen_book.h"

namespace kelvo {

std::string ChosenBook::Open(const std::optional<std::filesystem::path>& folder) {
    if (!folder) return {};
    std::error_code ec;
    if (!std::filesystem::is_directory(*folder, ec)) {
        return "\"" + folder->string() + "\" is not a directory";
    }
    directory_.emplace(*folder);
    return {};
}

const BlockSource& ChosenBook::Source() const {
    if (directory_) return *directory_;
    return BuiltInBlocks();
}

}  // namespace kelvo
