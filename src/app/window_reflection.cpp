#include "app/window_reflection.h"

#include <QAction>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>

#include "app/command_tips.h"
#include "app/day_clock.h"
#include "app/lesson_accessibility.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "settings/flags.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// The tallest line of the lesson (a title), so that the few lines the smallest
// window keeps are whole whichever lines are on top.
int32_t TallestLine(const TextView& view) {
    int32_t tallest = 0;
    for (int32_t j = 0; view.lines && j < view.lineCount; ++j)
        tallest = std::max<int32_t>(tallest, view.lines[j].height);
    return tallest > 0 ? tallest : 16;
}

constexpr QSize kMinimumCap(640, 400);

void KeepMinimumSize(ReaderWindow* window) {
    const ReaderState& state = window->State();
    if (!state.mainView) return;
    ClientArea* client = window->Client();
    const int32_t g = state.gutterWidth;
    const int32_t toolbarWidth = window->Toolbar() ? window->Toolbar()->sizeHint().width() : 0;
    // Never more than a small screen holds, whatever gutter the store asks for.
    const QSize least(std::clamp(toolbarWidth + 2 * g, 1, kMinimumCap.width()),
                      std::clamp(ToolbarHeight(window) + 2 * g + state.dateBar.height +
                                     kMinimumTextLines * TallestLine(*state.mainView),
                                 1, kMinimumCap.height()));
    if (client->minimumSize() != least) client->setMinimumSize(least);
}

}  // namespace

QString WindowTitleFor(std::span<const uint8_t> stream) {
    const QString title = LessonTitle(stream);
    return title.isEmpty() ? QStringLiteral("Kelvo") : title + QStringLiteral(" - Kelvo");
}

void ReflectLesson(ReaderWindow* window) {
    const ReaderState& state = window->State();
    const TextView* view = state.mainView.get();
    const QString title = WindowTitleFor(view ? view->text : std::span<const uint8_t>());
    if (window->windowTitle() != title) window->setWindowTitle(title);
    if ((state.flags & (kFlagScrollBar | kFlagScrollBarLeft)) != 0 && window->ScrollBar() && view) {
        // The range and position stay the view's first lines; the page step only
        // sizes the thumb. It is the rows the screen shows, known from the
        // layout, so that the bar has it before it is painted rather than
        // changing, and painting again, after the lesson's drawing.
        window->ScrollBar()->setPageStep(RowsOnScreen(*view));
    }
    NotifyLessonAccessibility(window->Client());
}

void EquipWindow(ReaderWindow* window) {
    KeepMinimumSize(window);
    ReflectLesson(window);
    new DayClock(window);
}

void DescribeToolbarAction(QAction* action, CommandId id) {
    action->setText(QString::fromStdString(CommandName(id)));
    action->setToolTip(QString::fromStdString(CommandTip(id)));
}

}  // namespace kelvo
