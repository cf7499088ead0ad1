/*
 * Translates Qt slider actions into scroll requests through a small table searched from the top.
 */
#include "platform/shell/scroll_action.h"

#include <QAbstractSlider>

namespace kelvo {
namespace {

struct ActionPair {
    int action;
    ScrollRequest request;
};

// Sub actions lower the slider's value, which means up; Add actions raise it.
constexpr ActionPair kActions[] = {
    {QAbstractSlider::SliderSingleStepSub, ScrollRequest::LineUp},
    {QAbstractSlider::SliderSingleStepAdd, ScrollRequest::LineDown},
    {QAbstractSlider::SliderPageStepSub, ScrollRequest::PageUp},
    {QAbstractSlider::SliderPageStepAdd, ScrollRequest::PageDown},
    {QAbstractSlider::SliderMove, ScrollRequest::ThumbTrack},
    {QAbstractSlider::SliderToMinimum, ScrollRequest::Top},
    {QAbstractSlider::SliderToMaximum, ScrollRequest::Bottom},
};

}  // namespace

ScrollRequest ScrollRequestOf(int sliderAction) {
    for (const ActionPair& pair : kActions)
        if (pair.action == sliderAction) return pair.request;
    // SliderNoAction and any number not in the table end up here.
    return ScrollRequest::EndScroll;
}

}  // namespace kelvo
