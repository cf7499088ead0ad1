// The marks in the settings store: one bytes value per Hebrew year, named
// "ReadDays" and the year ("ReadDays5787", settings/setting_names.h), in the
// form of year_marks.h.
//
// A value that cannot be read is reported on standard error once per run and
// year, and the loader says it is damaged, so that nothing writes over it.
#pragma once

#include <cstdint>
#include <string>

#include "progress/mark_book.h"
#include "progress/year_marks.h"
#include "settings/setting_names.h"

namespace kelvo {

std::u16string YearMarksSettingName(int32_t year);

// The year's stored marks: Missing, Read, or Damaged with the reason.
LoadedYear ReadYearMarksSetting(int32_t year);

// The words that report a damaged year, for standard error and the reader's
// message box alike.
std::string DamagedYearWords(int32_t year, const std::string& error);

// Writes one year's value (one replace of the store file, or into the caller's
// open SettingsWriteBatch).
bool WriteYearMarksSetting(const YearMarks& marks);

// Writes every unsaved year of the book in one replace of the store file (or
// into the caller's batch) and tells the book which are saved. True when all
// of them are on disk (or taken into the batch); years that failed stay unsaved.
bool SaveMarkBook(MarkBook& book);

}  // namespace kelvo
