// The font dialog's rules, apart from its widgets: the sizes it offers, which
// face and size it preselects, the sample alphabet, the face list gathered at
// each opening, and what OK writes back into the font choice.
//
// Texts are UTF-16 as the font choice holds them. Faces and sizes are matched
// by prefix without regard to case, the way a sorted list box finds a string.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textview/font_spec.h"

namespace kelvo {

// The sizes offered, in points, in this order.
inline constexpr std::array<int32_t, 14> kFontDialogSizes = {10, 11, 12, 14, 16, 18, 20,
                                                             22, 24, 26, 28, 32, 52, 72};
inline constexpr int kSampleLength = 26;

// The size list for a choice of pointSize: the table, with pointSize put once
// at its place in the order when it is not 0 and not above the last size.
std::vector<std::u16string> SizeListTexts(int32_t pointSize);

// The index of the first text that begins with prefix (case ignored), or -1.
// An empty prefix finds the first text of a list that is not empty.
int FindPrefix(const std::vector<std::u16string>& texts, std::u16string_view prefix);

// The size to preselect for pointSize in a size list, or -1 (none for 0).
int PreselectedSize(const std::vector<std::u16string>& sizes, int32_t pointSize);

// The face to preselect in the sorted face list: the first whose name begins
// with the choice's face name (a stored "Family [Foundry]" by its family);
// an empty name selects the first face.
int PreselectedFace(const std::vector<std::u16string>& sortedFaces, const FontSpec& spec);

// Sorts face names as the sorted face list shows them: case ignored, then by unit.
void SortFaceNames(std::vector<std::u16string>& faces);

// The sample's first character: an asciiBase of 0 becomes the letter a, and the
// change is kept in the choice.
void PrepareAsciiBase(FontSpec& spec);
// The 26 units asciiBase .. asciiBase + 25, each taken as a 16-bit unit; the
// sample ends early at a unit 0, as a zero-terminated text would.
std::u16string SampleText(int32_t asciiBase);

// The number in a size text: an optional minus and the decimal digits up to the
// first other unit; an empty text gives 0. Stays within 32 bits.
int32_t SizeFromText(std::u16string_view text);

// The family a listed face belongs to. The platform lists a family that more
// than one foundry makes once per foundry, as "Family [Foundry]"; the reader
// offers and stores the family alone, which matches any of them.
std::u16string_view FamilyOfListedFace(std::u16string_view listed);

// The faces of one opening, in the order the platform gives them, each family
// once (by its family name). A face name that the font choice cannot hold (more
// than 31 units) is left out, since it could not be stored whole; when memory
// runs out, the faces found so far stay.
class FaceList {
  public:
    // Adds a face (a family already listed is not added again); false when the
    // list cannot grow (the enumeration stops).
    bool Add(std::u16string_view name);
    const std::vector<std::u16string>& Names() const { return names_; }
    void Clear() { names_.clear(); }

  private:
    std::vector<std::u16string> names_;
};

// What OK does with the dialog font's face name and height, as the two lists
// last set them: a height other than 0 becomes pointSize, a face name that is
// not empty becomes faceName (at most 31 units); asciiBase stays.
void ApplyFontChoice(FontSpec& spec, std::u16string_view face, int32_t height);

}  // namespace kelvo
