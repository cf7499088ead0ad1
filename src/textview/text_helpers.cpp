#include "textview/text_helpers.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kelvo {

namespace {

// Widens up to n bytes, stopping at a 0 byte; returns the number converted.
int32_t Widen(const uint8_t* text, int32_t n, char16_t* out) {
    int32_t i = 0;
    if (text)
        for (; i < n && text[i] != 0; ++i) out[i] = text[i];
    out[i] = 0;
    return i;
}

// Characters measured per walk when fitting: fitting stops at the first chunk
// that does not fit whole, so a long paragraph costs what its line costs.
constexpr int32_t kFitChunk = 64;

}  // namespace

std::u16string_view ToWide(const uint8_t* text, int32_t n, WideBuffer& buffer) {
    n = std::max(n, 0);
    if (!buffer.units || n > buffer.capacity) {
        buffer.units.reset(new (std::nothrow) char16_t[static_cast<size_t>(n) + 1]);
        buffer.capacity = buffer.units ? n : 0;
        if (!buffer.units) return {};
    }
    int32_t converted = Widen(text, n, buffer.units.get());
    return {buffer.units.get(), static_cast<size_t>(converted)};
}

std::unique_ptr<char16_t[]> ToWide(const uint8_t* text, int32_t n) {
    n = std::max(n, 0);
    std::unique_ptr<char16_t[]> result(new (std::nothrow) char16_t[static_cast<size_t>(n) + 1]);
    if (result) Widen(text, n, result.get());
    return result;
}

void FitText(Canvas* dc, const uint8_t* text, int32_t& width, int32_t& count) {
    const int32_t available = width;
    const int32_t total = count;
    int32_t fitted = 0;
    int32_t extent = 0;
    // The same answer as measuring all count characters at once, up to a 0
    // byte, a chunk at a time, each chunk in one walk that stops at the first
    // character that does not fit.
    while (dc && text && fitted < total && available >= 0) {
        const int32_t chunk = std::min(kFitChunk, total - fitted);
        const auto* end = static_cast<const uint8_t*>(std::memchr(text + fitted, 0, chunk));
        const int32_t run = end ? static_cast<int32_t>(end - (text + fitted)) : chunk;
        if (run == 0) break;
        int32_t fit = 0;
        int32_t fitExtent = 0;
        dc->GetTextExtentExPointA(text + fitted, run, available - extent, &fit, nullptr,
                                  &fitExtent);
        fitted += fit;
        extent += fitExtent;
        if (fit < run || run < chunk) break;
    }
    width = extent;
    count = fitted;
}

int32_t DrawTextRun(Canvas* dc, const uint8_t* text, int32_t n, int32_t x, int32_t y, int32_t w,
                    int32_t h, WideBuffer& wide) {
    if (!dc) return 0;
    std::u16string_view run = ToWide(text, n, wide);
    if (!run.data()) return 0;
    return dc->DrawText(run.data(), static_cast<int32_t>(run.size()), {x, y, x + w, y + h},
                        kDtNoPrefix | kDtSingleLine | kDtVCenter | kDtCenter);
}

int32_t DrawColoredRun(Canvas* dc, const uint8_t* text, int32_t n, int32_t x, int32_t y, int32_t w,
                       int32_t h, ColorRef textColor, ColorRef bkColor, WideBuffer& wide) {
    if (!dc) return 0;
    CanvasStateSaver saved(*dc);
    dc->SetTextColor(textColor);
    dc->SetBkColor(bkColor);
    return DrawTextRun(dc, text, n, x, y, w, h, wide);
}

void FillColorRect(Canvas* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                   ColorRef color) {
    if (!dc) return;
    if (OwnedBrush brush(*dc, dc->CreateSolidBrush(color)); brush)
        dc->FillRect({x, y, x + width, y + height}, brush.get());
}

void FillStockRect(Canvas* dc, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t stockIndex) {
    if (!dc) return;
    dc->FillRect({x, y, x + width, y + height}, dc->GetStockBrush(stockIndex));
}

}  // namespace kelvo
