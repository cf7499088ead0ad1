// The marks' values in the settings store.
#include "progress/marks_store.h"

#include <string>
#include <utility>

#include "settings/settings_store.h"

namespace kelvo {

std::u16string YearMarksSettingName(int32_t year) {
    std::u16string name(kYearMarksSettingPrefix);
    // std::to_string gives only ASCII digits here, so each char widens to the same UTF-16 unit.
    for (const char c : std::to_string(year)) name += static_cast<char16_t>(c);
    return name;
}

std::string DamagedYearWords(int32_t year, const std::string& error) {
    return "The marks of the Hebrew year " + std::to_string(year) + " in the settings file " +
           SettingsFilePath().string() + " cannot be read (" + error +
           "); they are kept as they are, and days of that year cannot be marked.";
}

LoadedYear ReadYearMarksSetting(int32_t year) {
    LoadedYear loaded;
    const auto bytes = ReadBinarySetting(YearMarksSettingName(year));
    // Nothing stored leaves the state at Missing and the marks at their defaults, with days 0;
    // MarkBook::EntryOf puts an empty year of the right length in their place.
    if (!bytes) return loaded;
    DecodedYearMarks decoded = DecodeYearMarks(year, *bytes);
    if (decoded.marks) {
        loaded.state = StoredYearState::Read;
        loaded.marks = std::move(*decoded.marks);
        return loaded;
    }
    loaded.state = StoredYearState::Damaged;
    loaded.error = std::move(decoded.error);
    // Once per run for each file and year.
    ReportSettingsProblemOnce(
        "marks " + std::to_string(year) + " in " + SettingsFilePath().string(),
        DamagedYearWords(year, loaded.error));
    return loaded;
}

bool WriteYearMarksSetting(const YearMarks& marks) {
    return WriteBinarySetting(YearMarksSettingName(marks.year), EncodeYearMarks(marks));
}

// Collects the writes of all unsaved years in one batch and clears their unsaved flags only after
// the commit succeeds. Any failure leaves every one of these years unsaved, so the next call
// writes them all again.
bool SaveMarkBook(MarkBook& book) {
    const std::vector<int32_t> years = book.UnsavedYears();
    if (years.empty()) return true;
    bool taken = true;
    SettingsWriteBatch batch;
    for (const int32_t year : years) {
        const YearMarks* marks = book.Year(year);
        // The write stands before && so that one failed year does not keep the later ones from
        // being written.
        if (marks) taken = WriteYearMarksSetting(*marks) && taken;
    }
    // Commit comes first in the test, so it runs even when a write has failed.
    if (!batch.Commit() || !taken) return false;
    for (const int32_t year : years) book.SavedYear(year);
    return true;
}

}  // namespace kelvo
