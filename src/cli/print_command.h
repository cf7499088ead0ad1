// "kelvo-cli print": one lesson printed into a PDF file, without a display.
//
//   kelvo-cli print (--id ID | --date YYYY-MM-DD) --pdf FILE
//                   [--margins LEFT,TOP,RIGHT,BOTTOM] [--font FACE,SIZE]
//
// The lesson goes through the reader's own page printing at 1200 dots per
// inch on Qt's offscreen platform. Margins are thousandths of an inch (1000
// each by default); the font is the reader's default unless given. This is the
// only command of kelvo-cli that uses Qt, and it lives in a library of its own.
#pragma once

#include <span>
#include <string>

namespace kelvo {

inline constexpr int kPdfDotsPerInch = 1200;

// args are the words after "print". Returns the exit status (cli/exit_status.h):
// done, bad arguments, a lesson that cannot be fetched or is none, or a file
// that cannot be written.
int RunPrintCommand(std::span<const std::string> args);

}  // namespace kelvo
