/*
 * Holds the font dialog's logic apart from its widgets. Numbers and names become list texts, the
 * preselection finds a row by folded prefix, and the chosen row's text is parsed and written back
 * to the FontSpec. Sorting and prefix search fold units the same way and depend on each other: the
 * search takes the first match, so the order decides which face wins. Apart from the names a
 * FaceList gathers, nothing is kept between calls.
 */
#include "font_dialog/font_choice.h"

#include <algorithm>
#include <new>

#include "settings/store_format.h"

namespace kelvo {
namespace {

std::u16string DecimalText(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool StartsWithFolded(std::u16string_view text, std::u16string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (FoldUnit(text[i]) != FoldUnit(prefix[i])) return false;
    }
    return true;
}

// Stops at the first 0 unit or at the end of the array, so a completely filled faceName is not
// read past. The view points into spec.
std::u16string_view FaceNameOf(const FontSpec& spec) {
    const char16_t* end = std::find(std::begin(spec.faceName), std::end(spec.faceName), u'\0');
    return {spec.faceName, static_cast<size_t>(end - spec.faceName)};
}

}  // namespace

std::vector<std::u16string> SizeListTexts(int32_t pointSize) {
    std::vector<std::u16string> texts;
    const int32_t p = pointSize;
    for (size_t i = 0; i < kFontDialogSizes.size(); ++i) {
        const int32_t s = kFontDialogSizes[i];
        // Inserts p before the first larger size, unless it equals the size just before: 15 goes
        // between 14 and 16, 8 goes before 10, 14 is not repeated, and 80 is never inserted.
        if (p != 0 && p < s && (i == 0 || kFontDialogSizes[i - 1] < p)) {
            texts.push_back(DecimalText(p));
        }
        texts.push_back(DecimalText(s));
    }
    return texts;
}

int FindPrefix(const std::vector<std::u16string>& texts, std::u16string_view prefix) {
    for (size_t i = 0; i < texts.size(); ++i) {
        if (StartsWithFolded(texts[i], prefix)) return static_cast<int>(i);
    }
    return -1;
}

int PreselectedSize(const std::vector<std::u16string>& sizes, int32_t pointSize) {
    if (pointSize == 0) return -1;
    // The list ascends, so 2 finds its own inserted text before "20". A size above 72 has no row
    // and gives -1.
    return FindPrefix(sizes, DecimalText(pointSize));
}

int PreselectedFace(const std::vector<std::u16string>& sortedFaces, const FontSpec& spec) {
    return FindPrefix(sortedFaces, FamilyOfListedFace(FaceNameOf(spec)));
}

void SortFaceNames(std::vector<std::u16string>& faces) {
    std::sort(faces.begin(), faces.end(), [](const std::u16string& a, const std::u16string& b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            const char16_t fa = FoldUnit(a[i]);
            const char16_t fb = FoldUnit(b[i]);
            if (fa != fb) return fa < fb;
        }
        // The shorter name goes first, so a prefix search for "Arial" meets it before "Arial
        // Black".
        if (a.size() != b.size()) return a.size() < b.size();
        // Names that differ only by case still get a fixed order.
        return a < b;
    });
}

void PrepareAsciiBase(FontSpec& spec) {
    if (spec.asciiBase == 0) spec.asciiBase = kDefaultAsciiBase;
}

std::u16string SampleText(int32_t asciiBase) {
    std::u16string sample;
    for (int i = 0; i < kSampleLength; ++i) {
        // The sum is formed in 64 bits, so a base near the 32-bit limit cannot overflow.
        const auto unit = static_cast<char16_t>((static_cast<int64_t>(asciiBase) + i) & 0xFFFF);
        // A base of 65530 gives six units, because the seventh wraps to 0.
        if (unit == 0) break;
        sample.push_back(unit);
    }
    return sample;
}

int32_t SizeFromText(std::u16string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) ++i;
    int64_t value = 0;  // [0, 2^31]
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Capping at every digit keeps the product within 64 bits. The cap is 2^31, not one less,
        // so that -2147483648 can still be reached.
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t{1} << 31);
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::u16string_view FamilyOfListedFace(std::u16string_view listed) {
    // "Family [Foundry]": a blank, then a bracketed foundry name at the very end.
    if (listed.size() < 4 || listed.back() != u']') return listed;
    // The last " [" counts: "Foo [Bar]" has open 3 and foundry "Bar", and yields "Foo". The result
    // is a view into listed.
    const size_t open = listed.rfind(u" [");
    if (open == std::u16string_view::npos || open == 0) return listed;
    const std::u16string_view foundry = listed.substr(open + 2, listed.size() - open - 3);
    if (foundry.empty() || foundry.find_first_of(u"[]") != std::u16string_view::npos) return listed;
    return listed.substr(0, open);
}

bool FaceList::Add(std::u16string_view listed) {
    const std::u16string_view name = FamilyOfListedFace(listed);
    // A skipped name still answers true, since false would end the enumeration.
    if (name.empty() || name.size() >= static_cast<size_t>(kFaceNameCapacity)) return true;
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) return true;
    try {
        names_.emplace_back(name);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void ApplyFontChoice(FontSpec& spec, std::u16string_view face, int32_t height) {
    if (height != 0) spec.pointSize = height;
    if (!face.empty()) {
        // Leaves room for the closing 0 that the fill puts there. Because the fill comes first,
        // face must not view spec.faceName itself.
        const size_t n = std::min(face.size(), static_cast<size_t>(kFaceNameCapacity - 1));
        std::fill(std::begin(spec.faceName), std::end(spec.faceName), u'\0');
        std::copy_n(face.begin(), n, spec.faceName);
    }
}

}  // namespace kelvo
