// Writing and reading the stored printer choice. The reader keeps a sticky ok
// flag: every field is read against the end of the bytes, and the record is
// judged once at the end.
#include "platform/print/printer_choice_record.h"

#include <algorithm>
#include <array>

namespace kelvo {
namespace {

constexpr std::array<uint8_t, 4> kMagic = {'K', 'P', 'R', 'N'};

class RecordWriter {
  public:
    void Bytes(std::span<const uint8_t> bytes) {
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }
    void U16(uint16_t v) {
        out_.push_back(static_cast<uint8_t>(v));
        out_.push_back(static_cast<uint8_t>(v >> 8));
    }
    // Shifting the unsigned form keeps negative values well defined: 612 (0x264) is stored as 64
    // 02 00 00.
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(static_cast<uint8_t>(u >> shift));
    }
    // The count written is the cut one, so it matches the units that follow and fits in 16 bits.
    void Text(const std::u16string& text) {
        const size_t n = std::min(text.size(), kMaxPrinterChoiceText);
        U16(static_cast<uint16_t>(n));
        for (size_t i = 0; i < n; ++i) U16(text[i]);
    }
    std::vector<uint8_t> Take() { return std::move(out_); }

  private:
    std::vector<uint8_t> out_;
};

class RecordReader {
  public:
    explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could. After one
    // failure this stays false, and later reads return zeros without moving.
    bool Has(size_t n) {
        if (ok_ && bytes_.size() - pos_ < n) ok_ = false;
        return ok_;
    }
    bool Magic() {
        if (!Has(kMagic.size())) return false;
        ok_ =
            std::equal(kMagic.begin(), kMagic.end(), bytes_.begin() + static_cast<ptrdiff_t>(pos_));
        pos_ += kMagic.size();
        return ok_;
    }
    uint16_t U16() {
        if (!Has(2)) return 0;
        const uint16_t v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    int32_t I32() {
        if (!Has(4)) return 0;
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = (u << 8) | bytes_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return static_cast<int32_t>(u);
    }
    std::u16string Text() {
        // If the count itself cannot be read, n is 0 and Has(0) still fails through the flag. An
        // oversized count fails before the text is allocated, which bounds the allocation at
        // kMaxPrinterChoiceText units.
        const size_t n = U16();
        if (n > kMaxPrinterChoiceText) ok_ = false;
        if (!Has(2 * n)) return {};
        std::u16string text(n, u'\0');
        for (size_t i = 0; i < n; ++i) {
            text[i] = U16();
            if (text[i] == 0) ok_ = false;  // a 0 unit would cut the text for the platform
        }
        return text;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

// The order of fields must match ReadPrinterChoice, and a changed layout needs a new version
// number. With both texts empty the record is 4 + 2 + 2 + 2 + 16 = 26 bytes; each text unit adds
// two.
std::vector<uint8_t> WritePrinterChoice(const PrinterChoice& choice) {
    RecordWriter out;
    out.Bytes(kMagic);
    out.U16(kPrinterChoiceVersion);
    out.Text(choice.printerName);
    out.Text(choice.outputFile);
    out.I32(choice.paperId);
    out.I32(choice.paperWidthPoints);
    out.I32(choice.paperHeightPoints);
    out.I32(static_cast<int32_t>(choice.orientation));
    return out.Take();
}

std::optional<PrinterChoice> ReadPrinterChoice(std::span<const uint8_t> bytes) {
    RecordReader in(bytes);
    if (!in.Magic() || in.U16() != kPrinterChoiceVersion) return std::nullopt;
    PrinterChoice choice;
    choice.printerName = in.Text();
    choice.outputFile = in.Text();
    choice.paperId = in.I32();
    choice.paperWidthPoints = in.I32();
    choice.paperHeightPoints = in.I32();
    // Kept as a plain integer until it is checked, so the cast below can only give one of the two
    // named orientations.
    const int32_t orientation = in.I32();
    const auto inPaperRange = [](int32_t points) {
        return points > 0 && points <= kMaxPaperPoints;
    };
    // The fields above may be zeros from a failed read, so nothing in choice counts until this
    // test passes. Paper sides of 1 to 14400 points are accepted; 0 and 14401 are not.
    if (!in.ok() || !in.AtEnd() || choice.paperId < 0 || !inPaperRange(choice.paperWidthPoints) ||
        !inPaperRange(choice.paperHeightPoints) || (orientation != 0 && orientation != 1)) {
        return std::nullopt;
    }
    choice.orientation = static_cast<PaperOrientation>(orientation);
    return choice;
}

}  // namespace kelvo
