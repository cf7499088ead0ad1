// Loading the program-wide state from the settings at start-up and writing it
// back at exit.
//
// The homes of the values: ProgramFont (FontName, FontSize, FontAsciiBase),
// SearchText (SearchString), CurrentDay (Day, Lesson, LastPosition), Flags, the
// program-wide Bookmarks, and GutterWidth (SurroundingGutter).
#pragma once

#include <cstdint>
#include <optional>

namespace kelvo {

// Pixels between the main window's client edge and the lesson view; 0 until
// LoadGutterWidth runs.
extern int32_t GutterWidth;

// The widest gutter kept: wider than any screen, and small enough that the
// geometry's sums of edges and gutters stay far inside 32 bits.
inline constexpr int32_t kMaxGutterWidth = 32767;

// Reads SurroundingGutter from the gutter key (default 10) into GutterWidth,
// bounded to 0 .. kMaxGutterWidth, and returns it. The first thing start-up does;
// the gutter key is never written.
int32_t LoadGutterWidth();

// Reads the product key's values in start-up order: FontName, SearchString,
// FontSize, FontAsciiBase, LastPosition, Flags, Day (with the Hebrew date and
// caption of CurrentDay), Lesson, then the bookmark list.
void LoadSettings();

// Writes the values back in exit order: SearchString (when not empty), FontName
// (when not empty), FontSize and FontAsciiBase (when not 0), LastPosition (when
// the lesson view exists: its first visible line), Flags, Day, Lesson (when not
// 0); then saves and frees the bookmark list. All of it is one replace of the
// store file (or joins a batch the caller has open). True when the values are on
// disk, or, inside the caller's batch, could be taken into it.
bool SaveSettingsAtExit(std::optional<uint16_t> viewFirstLine);

}  // namespace kelvo
