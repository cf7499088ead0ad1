#include "platform/zone/zone_files.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/files/open_file.h"
#include "platform/zone/zone_database.h"

#ifdef _WIN32
#include "platform/process/sibling_program.h"
#endif

namespace kelvo {
namespace {

// The table is larger than a few kilobytes only when something else sits there.
constexpr size_t kMaxTableBytes = 1 << 20;

std::optional<std::string> ReadTable(const std::filesystem::path& path) {
    const OwnedFile file(OpenFile(path, "rb"));
    if (!file) return std::nullopt;
    std::string text;
    char chunk[1 << 14];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        text.append(chunk, got);
        if (text.size() > kMaxTableBytes) return std::nullopt;
    }
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

}  // namespace

std::filesystem::path ZoneFolder() {
#ifdef _WIN32
    if (const wchar_t* dir = _wgetenv(L"TZDIR"); dir != nullptr && dir[0] != L'\0') return dir;
    const std::filesystem::path self = OwnExecutablePath();
    if (self.empty()) return {};
    return self.parent_path() / L"zoneinfo";
#else
    const char* dir = std::getenv("TZDIR");
    return dir != nullptr && dir[0] == '/' ? dir : "/usr/share/zoneinfo";
#endif
}

std::optional<std::string> ReadZonePlaceTable() {
    const std::filesystem::path folder = ZoneFolder();
    if (folder.empty()) return std::nullopt;
    auto text = ReadTable(folder / "zone1970.tab");
    if (!text) return std::nullopt;
    // zone.tab adds the zones that zone1970.tab folds into a neighbour's
    // (Europe/Copenhagen into Europe/Berlin), each with its own place.
    if (const auto more = ReadTable(folder / "zone.tab")) *text += "\n" + *more;
    return text;
}

}  // namespace kelvo
