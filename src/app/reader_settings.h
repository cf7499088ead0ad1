// Loading the reader's state from the settings at start-up and writing it back
// at exit.
//
// Each value the reader keeps is declared once, in the table of
// reader_settings.cpp: its name, kind, default and range beside the field of the
// ReaderState it loads and saves.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "settings/setting_names.h"

namespace kelvo {

struct ReaderState;

// Reads SurroundingGutter from the gutter key (default 10) into the state's
// gutter width, bounded to 0 .. kMaxGutterWidth, and returns it. The first thing
// start-up does; the gutter key is never written.
int32_t LoadGutterWidth(ReaderState& state);

// Reads the product key's values of the reader: FontName, SearchString,
// FontSize, FontAsciiBase, LastPosition, Flags, Day (with the Hebrew date and
// caption of the day), Lesson, then the bookmark list.
void LoadSettings(ReaderState& state);

// Writes the values back in exit order: SearchString (when not empty), FontName
// (when not empty), FontSize and FontAsciiBase (when not 0), LastPosition (when
// the lesson view exists: its first visible line), Flags, Day, Lesson (when not
// 0); then saves and frees the bookmark list. All of it is one replace of the
// store file (or joins a batch the caller has open). True when the values are on
// disk, or, inside the caller's batch, could be taken into it.
bool SaveSettingsAtExit(ReaderState& state, std::optional<uint16_t> viewFirstLine);

// The rows of the reader's values, in exit order, and the gutter's.
std::vector<SettingInfo> ReaderSettingCatalogue();

}  // namespace kelvo
