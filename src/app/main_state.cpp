/*
 * Holds the main window's shared state; the view's owner is a function-local static, and MainView
 * is a plain pointer to the same object.
 */
#include "app/main_state.h"

#include "textview/text_view.h"

namespace kelvo {
namespace {

std::unique_ptr<TextView>& OwnedView() {
    static std::unique_ptr<TextView> view;
    return view;
}

}  // namespace

ReaderWindow* MainWindow = nullptr;
TextView* MainView = nullptr;
FontHandle DateBarFont = nullptr;
DateBarRect DateBar;
WindowExtent MainWindowExtent;

void SetMainView(std::unique_ptr<TextView> view) {
    OwnedView() = std::move(view);
    MainView = OwnedView().get();
}

void DestroyMainView() {
    // DestroyView works through the pointer, so it must run before the owner is reset.
    if (MainView) DestroyView(MainView);
    OwnedView().reset();
    MainView = nullptr;
}

void ResetMainState() {
    DestroyMainView();
    MainWindow = nullptr;
    DateBarFont = nullptr;
    DateBar = {};
    MainWindowExtent = {};
}

}  // namespace kelvo
