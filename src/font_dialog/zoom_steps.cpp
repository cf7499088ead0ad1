/*
 * Steps a zoom size along the font dialog's size table, with 0 standing for no zoom. Both binary
 * searches need that table in ascending order.
 */
#include "font_dialog/zoom_steps.h"

#include <algorithm>

#include "font_dialog/font_choice.h"

namespace kelvo {

bool IsZoomSize(int32_t size) {
    return std::find(kFontDialogSizes.begin(), kFontDialogSizes.end(), size) !=
           kFontDialogSizes.end();
}

int32_t StepZoom(int32_t chosenSize, int32_t zoomSize, int step) {
    if (step == 0) return 0;
    const int32_t chosen = chosenSize > 0 ? chosenSize : kZoomDefaultBase;
    const int32_t current = zoomSize > 0 ? zoomSize : chosen;
    int32_t next = current;
    if (step > 0) {
        // Finds the first size strictly above current, so 12 gives 14 and 13 gives 14 too; 72
        // stays.
        const auto it = std::upper_bound(kFontDialogSizes.begin(), kFontDialogSizes.end(), current);
        if (it != kFontDialogSizes.end()) next = *it;
    } else {
        const auto it = std::lower_bound(kFontDialogSizes.begin(), kFontDialogSizes.end(), current);
        if (it != kFontDialogSizes.begin()) next = *(it - 1);
    }
    // A step that passes the chosen size (one not in the list) stops on it.
    if ((current < chosen && next > chosen) || (current > chosen && next < chosen)) next = chosen;
    // With 15 chosen and zoom 14, a step up finds 16, stops on 15 and returns 0.
    return next == chosen ? 0 : next;
}

}  // namespace kelvo
