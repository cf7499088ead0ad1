/*
 * Prints a notice to stderr and returns 2, whatever the arguments.
 */
#include "book/book_command.h"

#include <cstdio>

namespace kelvo {

int RunBookCommand(std::span<const std::string>) {
    std::fprintf(stderr, "kelvo-cli: the book commands are not built yet\n");
    return 2;
}

}  // namespace kelvo
