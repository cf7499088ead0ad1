// The settings routines over the store file: locate, read and parse the file for
// every call, and for a write change one value and replace the file atomically.
#include "settings/settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "settings/store_format.h"

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kelvo {
namespace {

std::filesystem::path& OverriddenPath() {
    static std::filesystem::path path;
    return path;
}

QString ToQString(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::string ShownPath() {
    return SettingsFilePath().string();
}

std::u16string_view KeyPath(SettingsKey key) {
    return key == SettingsKey::Gutter ? kGutterKeyPath : kProductKeyPath;
}

enum class FileState { Missing, Read, Unopenable, TooLarge };

struct LoadedFile {
    FileState state = FileState::Missing;
    StoreDocument document;
};

// Reports the unreadable lines of a file once for each distinct file content.
void ReportProblems(const StoreDocument& document, const QByteArray& bytes) {
    static size_t lastReported = 0;
    if (document.problems.empty()) return;
    const size_t fingerprint = std::hash<std::string_view>{}(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (fingerprint == lastReported) return;
    lastReported = fingerprint;
    std::fprintf(
        stderr,
        "Kelvo: the settings file %s has lines that cannot be read; they are kept as they are:\n",
        ShownPath().c_str());
    constexpr size_t kListed = 20;
    for (size_t i = 0; i < document.problems.size() && i < kListed; ++i) {
        const auto& problem = document.problems[i];
        std::fprintf(stderr, "  line %d: %s\n", problem.line, problem.reason.c_str());
    }
    if (document.problems.size() > kListed) {
        std::fprintf(stderr, "  and %zu more\n", document.problems.size() - kListed);
    }
}

LoadedFile LoadStore() {
    LoadedFile loaded;
    const QString path = ToQString(SettingsFilePath());
    const QFileInfo info(path);
    if (!info.exists()) return loaded;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Kelvo: the settings file %s cannot be opened: %s\n",
                     ShownPath().c_str(), file.errorString().toLocal8Bit().constData());
        loaded.state = FileState::Unopenable;
        return loaded;
    }
    if (file.size() > static_cast<qint64>(kMaxSettingsFileBytes)) {
        std::fprintf(stderr,
                     "Kelvo: the settings file %s is too large to be settings; it is not read\n",
                     ShownPath().c_str());
        loaded.state = FileState::TooLarge;
        return loaded;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxSettingsFileBytes) + 1);
    if (bytes.size() > static_cast<qint64>(kMaxSettingsFileBytes)) {
        loaded.state = FileState::TooLarge;
        return loaded;
    }
    // A read that stops short must not pass for the whole file, or the next
    // write would replace the file with its first part.
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
        std::fprintf(stderr, "Kelvo: the settings file %s cannot be read: %s\n",
                     ShownPath().c_str(), file.errorString().toLocal8Bit().constData());
        loaded.state = FileState::Unopenable;
        return loaded;
    }
    loaded.state = FileState::Read;
    loaded.document =
        ParseStore(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    ReportProblems(loaded.document, bytes);
    return loaded;
}

std::optional<StoreValue> FindValue(SettingsKey key, std::u16string_view name) {
    const LoadedFile loaded = LoadStore();
    if (loaded.state != FileState::Read) return std::nullopt;
    const StoreValue* value = FindStoreValue(loaded.document, KeyPath(key), name);
    if (!value) return std::nullopt;
    return *value;
}

// Moves a file that was too large to read out of the way under a clear name.
bool KeepDamagedFile(const QString& path) {
    for (int n = 1; n < 100; ++n) {
        const QString aside =
            path + (n == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged-%1").arg(n));
        if (QFileInfo::exists(aside)) continue;
        if (!QFile::rename(path, aside)) break;
        std::fprintf(stderr, "Kelvo: the unreadable settings file was kept as %s\n",
                     aside.toLocal8Bit().constData());
        return true;
    }
    std::fprintf(
        stderr,
        "Kelvo: the unreadable settings file %s could not be moved aside; settings are not saved\n",
        path.toLocal8Bit().constData());
    return false;
}

// Removes temporary files that earlier writes left behind when they were killed
// before their rename ("<name>.XXXXXX", as QSaveFile names them: six random
// capital and small ASCII letters). A suffix that is all small letters, all
// capitals or has a digit is taken for the user's own copy ("<name>.backup")
// and left alone; the few temporaries that look like one stay as litter. Only
// one instance writes the store; should another write run at the same time,
// losing its temporary file makes that write fail, never the file torn.
void RemoveStaleTemporaries(const QString& path) {
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1Char('.');
    QDir folder = info.absoluteDir();
    for (const QString& name :
         folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden)) {
        const QStringView suffix = QStringView(name).mid(prefix.size());
        const auto isCapital = [](QChar c) { return c >= u'A' && c <= u'Z'; };
        const auto isSmall = [](QChar c) { return c >= u'a' && c <= u'z'; };
        const bool temporary = std::all_of(suffix.begin(), suffix.end(),
                                           [&](QChar c) { return isCapital(c) || isSmall(c); }) &&
                               std::any_of(suffix.begin(), suffix.end(), isCapital) &&
                               std::any_of(suffix.begin(), suffix.end(), isSmall);
        if (temporary) folder.remove(name);
    }
}

// Makes the rename of the new file durable as well as atomic.
void SyncFolder(const QString& folder) {
#if defined(__unix__)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

bool WriteValue(StoreValue value) {
    LoadedFile loaded = LoadStore();
    const QString path = ToQString(SettingsFilePath());
    if (loaded.state == FileState::Unopenable) return false;
    if (loaded.state == FileState::TooLarge && !KeepDamagedFile(path)) return false;
    if (!SetStoreValue(loaded.document, kProductKeyPath, std::move(value))) return false;
    const std::string text = SerializeStore(loaded.document);
    if (text.size() > kMaxSettingsFileBytes) {
        std::fprintf(stderr,
                     "Kelvo: a setting was not saved: the settings file would grow too large\n");
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Kelvo: the settings folder %s cannot be created\n",
                     folder.toLocal8Bit().constData());
        return false;
    }
    RemoveStaleTemporaries(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        std::fprintf(stderr, "Kelvo: the settings file %s cannot be written: %s\n",
                     ShownPath().c_str(), file.errorString().toLocal8Bit().constData());
        return false;
    }
    SyncFolder(folder);
    return true;
}

StoreValue MakeValue(std::u16string_view name, uint32_t kind, std::vector<uint8_t> data) {
    return StoreValue{std::u16string(name), kind, std::move(data)};
}

}  // namespace

std::filesystem::path DefaultSettingsFilePath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && home[0] ? home : QDir::homePath().toStdString()) /
               ".config";
    }
    return base / "Velmora" / "kelvo-settings.reg";
}

std::filesystem::path SettingsFilePath() {
    return OverriddenPath().empty() ? DefaultSettingsFilePath() : OverriddenPath();
}

void SetSettingsFilePath(std::filesystem::path file) {
    OverriddenPath() = std::move(file);
}

int32_t ReadIntSetting(SettingsKey key, std::u16string_view name, int32_t defaultValue) {
    const auto value = FindValue(key, name);
    if (!value) return defaultValue;
    const auto& d = value->data;
    if (value->kind == kKindDword) {
        if (d.size() != 4) return defaultValue;
        return static_cast<int32_t>(d[0] | (d[1] << 8) | (d[2] << 16) |
                                    (static_cast<uint32_t>(d[3]) << 24));
    }
    // Decimal digits as UTF-16 units; the arithmetic wraps like the 32-bit
    // registers it was written for instead of overflowing.
    uint32_t result = 0;
    for (size_t i = 0; i < d.size(); i += 2) {
        const uint32_t unit = d[i] | (i + 1 < d.size() ? d[i + 1] << 8 : 0);
        if (unit == 0) break;
        result = result * 10u + (unit - 0x30u);
    }
    return static_cast<int32_t>(result);
}

int32_t ReadIntSetting(std::u16string_view name, int32_t defaultValue) {
    return ReadIntSetting(SettingsKey::Product, name, defaultValue);
}

bool WriteIntSetting(std::u16string_view name, int32_t value) {
    const auto n = static_cast<uint32_t>(value);
    return WriteValue(MakeValue(name, kKindDword,
                                {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                                 static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)}));
}

std::optional<std::u16string> ReadStringSetting(std::u16string_view name) {
    const auto value = FindValue(SettingsKey::Product, name);
    if (!value) return std::nullopt;
    const auto& d = value->data;
    std::u16string text;
    for (size_t i = 0; i < d.size(); i += 2) {
        const auto unit = static_cast<char16_t>(d[i] | (i + 1 < d.size() ? d[i + 1] << 8 : 0));
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

bool WriteStringSetting(std::u16string_view name, std::u16string_view text) {
    text = text.substr(0, text.find(u'\0'));
    std::vector<uint8_t> data;
    data.reserve(text.size() * 2 + 2);
    for (char16_t unit : text) {
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    data.insert(data.end(), {0, 0});
    return WriteValue(MakeValue(name, kKindText, std::move(data)));
}

std::optional<std::vector<uint8_t>> ReadBinarySetting(std::u16string_view name) {
    auto value = FindValue(SettingsKey::Product, name);
    if (!value) return std::nullopt;
    return std::move(value->data);
}

bool WriteBinarySetting(std::u16string_view name, std::span<const uint8_t> bytes) {
    return WriteValue(
        MakeValue(name, kKindBytes, std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

void ReadTextSetting(std::u16string_view name, std::span<char> buffer) {
    if (buffer.empty()) return;
    const auto bytes = ReadBinarySetting(name);
    if (!bytes || bytes->empty() || (*bytes)[0] == 0) return;
    size_t n = 0;
    while (n + 1 < buffer.size() && n < bytes->size() && (*bytes)[n] != 0) {
        buffer[n] = static_cast<char>((*bytes)[n]);
        ++n;
    }
    buffer[n] = '\0';
}

bool WriteTextSetting(std::u16string_view name, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return WriteValue(MakeValue(name, kKindBytes, std::move(data)));
}

std::optional<std::vector<uint8_t>> ReadGlobalBinarySetting(std::u16string_view name) {
    return ReadBinarySetting(name);
}

}  // namespace kelvo
