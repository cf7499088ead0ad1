/*
 * Hands the lesson view to the reader's state and, at the end, runs DestroyView before the pointer
 * deletes it.
 */
#include "app/main_state.h"

#include "app/reader_state.h"
#include "textview/text_view.h"

namespace kelvo {

void SetMainView(ReaderState& state, std::unique_ptr<TextView> view) {
    state.mainView = std::move(view);
}

void DestroyMainView(ReaderState& state) {
    if (state.mainView) DestroyView(state.mainView.get());
    state.mainView.reset();
}

}  // namespace kelvo
