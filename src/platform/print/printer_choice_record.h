// The stored printer choice: our own small versioned byte record.
//
// Layout, little-endian: the four bytes "KPRN", a 16-bit version (1), the
// printer's name and the output file as UTF-16 texts (each a 16-bit unit count,
// then the units), the paper as a 32-bit page size id with its width and height
// in points (for a paper the id does not name), and a 32-bit orientation (0
// portrait, 1 landscape). Nothing may follow. ReadPrinterChoice never reads
// outside the bytes it is given and takes a record only when every field is
// present and in range; anything else (another version included) reads as none,
// so a damaged or foreign record is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvo {

enum class PaperOrientation : int32_t { Portrait = 0, Landscape = 1 };

inline constexpr uint16_t kPrinterChoiceVersion = 1;
inline constexpr size_t kMaxPrinterChoiceText = 4096;  // UTF-16 units of a name or path
inline constexpr int32_t kMaxPaperPoints = 72 * 200;   // 200 inches

struct PrinterChoice {
    std::u16string printerName;  // empty: no printer chosen by name
    std::u16string outputFile;   // not empty: print into this file (PDF)
    int32_t paperId = 0;         // the platform's page size id
    int32_t paperWidthPoints = 0;
    int32_t paperHeightPoints = 0;
    PaperOrientation orientation = PaperOrientation::Portrait;
    bool operator==(const PrinterChoice&) const = default;
};

// The record of a choice; texts longer than kMaxPrinterChoiceText are cut there.
std::vector<uint8_t> WritePrinterChoice(const PrinterChoice& choice);
std::optional<PrinterChoice> ReadPrinterChoice(std::span<const uint8_t> bytes);

}  // namespace kelvo
