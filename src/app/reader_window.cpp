#include "app/reader_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <utility>

#include "app/font_command.h"
#include "app/guarded.h"
#include "app/lesson_accessibility.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/main_window_proc.h"
#include "app/reader_state.h"
#include "app/window_reflection.h"
#include "platform/qt_keys.h"
#include "platform/shell/dialog_frame.h"
#include "platform/shell/scroll_action.h"
#include "platform/shell/toolbar_icons.h"
#include "settings/flags.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

QKeySequence SequenceOf(const Accelerator& accel) {
    int key = 0;
    switch (accel.key) {
        case AccelKey::Letter:
            key = Qt::Key_A + (accel.letter - 'A');
            break;
        case AccelKey::F3:
            key = Qt::Key_F3;
            break;
        case AccelKey::Home:
            key = Qt::Key_Home;
            break;
        case AccelKey::Left:
            key = Qt::Key_Left;
            break;
    }
    if (accel.ctrl) key |= Qt::CTRL;
    if (accel.shift) key |= Qt::SHIFT;
    if (accel.alt) key |= Qt::ALT;
    return QKeySequence(key);
}

// A menu item's shortcut from its text.
QKeySequence ShortcutOf(const char* text) {
    const int keys = QtKeysOfShortcut(text);
    return keys ? QKeySequence(keys) : QKeySequence(QString::fromUtf8(text));
}

// The menu bar's style without keyboard navigation of the bar itself. With it,
// a tap of Alt or an Escape that closes a menu leaves the bar holding the
// keyboard with no menu open, so that the arrows and the accelerators no longer
// reach the reader. Alt with a menu's letter still opens that menu, and an open
// menu still moves to its neighbours with Left and Right.
class MenuBarStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

ScrollBarPlace ScrollBarPlaceFor(uint32_t flags) {
    // The left flag is tested first, so it wins when both flags are set.
    if (flags & kFlagScrollBarLeft) return ScrollBarPlace::Left;
    if (flags & kFlagScrollBar) return ScrollBarPlace::Right;
    return ScrollBarPlace::None;
}

ReaderWindow::ReaderWindow(ReaderState& state, ScrollBarPlace scrollBar) : state_(state) {
    KeepModalDialogsShown();
    setWindowTitle(QStringLiteral("Kelvo"));
    setWindowIcon(ReaderIcon());
    auto* frame = new QWidget(this);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    client_ = new ClientArea(this);
    if (scrollBar != ScrollBarPlace::None) {
        scrollBar_ = new QScrollBar(Qt::Vertical, frame);
        scrollBar_->setFocusPolicy(Qt::NoFocus);
        scrollBar_->setRange(0, 0);
        scrollBar_->setPageStep(0);
        connect(scrollBar_, &QScrollBar::actionTriggered, this, &ReaderWindow::OnScrollAction);
        connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] {
            Guarded([&] {
                OnMainScroll(this, ScrollRequest::ThumbPosition, scrollBar_->sliderPosition());
            });
            client_->Present();
        });
        // A move that is no action of the bar ("Scroll here" in its context menu)
        // places the thumb directly: the view follows it there.
        connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
            if (!state_.mainView || value == state_.mainView->firstLine) return;
            Guarded([&] { OnMainScroll(this, ScrollRequest::ThumbPosition, value); });
            client_->Present();
        });
        // The wheel over the bar turns the window's wheel, one line a notch.
        scrollBar_->installEventFilter(this);
    }
    if (scrollBar == ScrollBarPlace::Left) row->addWidget(scrollBar_);
    row->addWidget(client_, 1);
    if (scrollBar == ScrollBarPlace::Right) row->addWidget(scrollBar_);
    setCentralWidget(frame);
    setFocusProxy(client_);
    client_->setFocus();
    CreateMenus();
    CreateShortcuts();
}

ReaderWindow::~ReaderWindow() {
    // The view draws on the client area's canvas, which goes with this window.
    if (state_.mainWindow == this) {
        DestroyMainView(state_);
        state_.dateBarFont = nullptr;
        state_.mainWindow = nullptr;
    }
}

void ReaderWindow::CreateMenus() {
    // A widget does not own its style: the window keeps it.
    auto* style = new MenuBarStyle;
    style->setParent(this);
    menuBar()->setStyle(style);
    // A bar with a style of its own keeps the palette it was made with: it is
    // handed the application's one now and at every change of scheme.
    menuBar()->setPalette(QApplication::palette());
    for (const Menu& menu : MenuBar()) {
        QMenu* qmenu = menuBar()->addMenu(QString::fromUtf8(menu.title));
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) {
                qmenu->addSeparator();
                continue;
            }
            // The shortcut is the action's, so that the menu shows it right-aligned
            // and assistive technology reads it as the item's key binding while
            // the item's name stays its text. The keys themselves belong to the
            // accelerator table: the action's shortcut answers only while its
            // own menu has the keyboard, where the window's shortcuts do not.
            // Made whole before it joins the menu, which is then told of it once.
            auto* action = new QAction(QString::fromUtf8(item.label), qmenu);
            if (*item.shortcut) {
                action->setShortcut(ShortcutOf(item.shortcut));
                action->setShortcutContext(Qt::WidgetShortcut);
            }
            action->setEnabled(CommandAvailable(item.id));
            if (item.id == kCmdBookmark) action->setCheckable(true);
            const CommandId id = item.id;
            connect(action, &QAction::triggered, this,
                    [this, id] { Guarded([&] { HandleCommand(this, id); }); });
            qmenu->addAction(action);
            menuActions_.emplace(id, action);
        }
    }
}

void ReaderWindow::CreateShortcuts() {
    for (const Accelerator& accel : AcceleratorTable()) {
        auto* shortcut = new QShortcut(SequenceOf(accel), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        shortcut->setEnabled(CommandAvailable(accel.command));
        const CommandId id = accel.command;
        connect(shortcut, &QShortcut::activated, this,
                [this, id] { Guarded([&] { HandleCommand(this, id); }); });
    }
    // Zoom: Ctrl+Plus (with or without Shift, as keyboards give it), Ctrl+=,
    // Ctrl+Minus and Ctrl+0, also on the keypad.
    const std::pair<QKeyCombination, CommandId> zoomKeys[] = {
        {Qt::CTRL | Qt::Key_Plus, kCmdZoomIn},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, kCmdZoomIn},
        {Qt::CTRL | Qt::Key_Equal, kCmdZoomIn},
        {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus), kCmdZoomIn},
        {Qt::CTRL | Qt::Key_Minus, kCmdZoomOut},
        {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus), kCmdZoomOut},
        {Qt::CTRL | Qt::Key_0, kCmdZoomReset},
        {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0), kCmdZoomReset},
    };
    for (const auto& [keys, command] : zoomKeys) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        const CommandId id = command;
        connect(shortcut, &QShortcut::activated, this,
                [this, id] { Guarded([&] { HandleCommand(this, id); }); });
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { Guarded([&] { OnMainHelp(this); }); });
}

QToolBar* ReaderWindow::CreateToolbar() {
    toolbar_ = new QToolBar(client_);
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setFocusPolicy(Qt::NoFocus);
    int image = 0;
    for (CommandId id : ToolbarCommands()) {
        auto* action = new QAction(ToolbarIcon(static_cast<ToolbarImage>(image++)), {}, toolbar_);
        DescribeToolbarAction(action, id);
        action->setEnabled(CommandAvailable(id));
        connect(action, &QAction::triggered, this,
                [this, id] { Guarded([&] { HandleCommand(this, id); }); });
        toolbar_->addAction(action);
    }
    toolbar_->adjustSize();
    toolbar_->move(0, 0);
    toolbar_->show();
    return toolbar_;
}

void ReaderWindow::RedrawAfterPaletteChange() {
    menuBar()->setPalette(QApplication::palette());
    client_->ClearToPage();
    if (toolbar_) {
        const QList<QAction*> actions = toolbar_->actions();
        for (int image = 0; image < kToolbarImageCount && image < actions.size(); ++image)
            actions[image]->setIcon(ToolbarIcon(static_cast<ToolbarImage>(image)));
    }
    Guarded([&] { RedrawMain(this, kRedrawAll); });
    client_->Present();
    update();
}

void ReaderWindow::DestroyToolbar() {
    // Deleting null does nothing, and clearing the pointer allows a second call.
    delete toolbar_;
    toolbar_ = nullptr;
}

QAction* ReaderWindow::MenuAction(CommandId id) const {
    auto it = menuActions_.find(id);
    return it == menuActions_.end() ? nullptr : it->second;
}

bool ReaderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        Guarded([&] { OnMainWheel(this, delta); });
        client_->Present();
        // True stops the event here, so the bar does not also scroll by its own step.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

PlacementRect ReaderWindow::FittedToScreen(const PlacementRect& placement) const {
    // placement holds the frame's corner but the client area's size, so the frame's extra pixels
    // are added before fitting and taken off at the end. With extra 16 x 39, a 1200 x 900 client
    // makes a 1216 x 939 frame; an available area of 1024 x 768 cuts it to that size, and 1008 x
    // 729 is returned.
    const QSize extra = frameGeometry().size() - geometry().size();
    const auto outer = [](int32_t inner, int extraPixels) {
        // Summed in 64 bits, because a stored width near INT32_MAX plus the frame's pixels would
        // overflow.
        return static_cast<int32_t>(
            std::min<int64_t>(int64_t{std::max(inner, 1)} + extraPixels, INT32_MAX));
    };
    const PlacementRect frame{placement.left, placement.top, outer(placement.width, extra.width()),
                              outer(placement.height, extra.height())};
    const auto middle = [](int32_t start, int32_t extent) {
        return static_cast<int>(std::clamp<int64_t>(int64_t{start} + extent / 2, INT_MIN, INT_MAX));
    };
    // The screen under the frame's middle decides, so a window lying across two screens is fitted
    // to the one that holds its centre. Failing that, the window's own screen is used, then the
    // primary one.
    QScreen* on = QGuiApplication::screenAt(
        {middle(frame.left, frame.width), middle(frame.top, frame.height)});
    if (!on) on = screen();
    if (!on) on = QGuiApplication::primaryScreen();
    const QRect area = on ? on->availableGeometry() : QRect();
    const PlacementRect fitted =
        FitToArea(frame, {area.x(), area.y(), area.width(), area.height()});
    return {fitted.left, fitted.top, std::max(fitted.width - extra.width(), 1),
            std::max(fitted.height - extra.height(), 1)};
}

void ReaderWindow::FitFrameToScreen() {
    // Corner from the frame, size from the client area: the form that FittedToScreen expects and
    // that move and resize take.
    const PlacementRect now{frameGeometry().left(), frameGeometry().top(), width(), height()};
    const PlacementRect fitted = FittedToScreen(now);
    if (fitted == now) return;
    move(fitted.left, fitted.top);
    resize(fitted.width, fitted.height);
}

void ReaderWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && keptPlacement_ &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        // Cleared at once, so a later return to the normal state does not repeat the fit unless a
        // placement is kept again.
        keptPlacement_.reset();
        // The normal placement was fitted before the window had a frame.
        QTimer::singleShot(0, this, [this] {
            // This runs later from the event loop, so the state is tested again: the window may
            // have been maximized or minimized since.
            if (windowState() == Qt::WindowNoState) FitFrameToScreen();
        });
    }
    QMainWindow::changeEvent(event);
}

void ReaderWindow::moveEvent(QMoveEvent* event) {
    NoteNormalFrame();
    QMainWindow::moveEvent(event);
}

void ReaderWindow::resizeEvent(QResizeEvent* event) {
    NoteNormalFrame();
    QMainWindow::resizeEvent(event);
}

void ReaderWindow::NoteNormalFrame() {
    if (!isVisible() || windowState() != Qt::WindowNoState) return;
    const QRect frame = frameGeometry();
    normalPlacement_ = PlacementRect{frame.left(), frame.top(), width(), height()};
    const QPoint offset = geometry().topLeft() - frame.topLeft();
    if (frameOffset_ == offset) return;
    frameOffset_ = offset;
    // A window manager adds its frame some time after the window was shown and
    // fitted: the frame, now known, must lie in the available area too.
    QTimer::singleShot(0, this, [this] {
        if (windowState() == Qt::WindowNoState) FitFrameToScreen();
    });
}

void ReaderWindow::closeEvent(QCloseEvent* event) {
    if (!destroyed_) {
        // Set before the call so that a second close event, even one sent during OnMainDestroy,
        // does not run the shutdown again.
        destroyed_ = true;
        Guarded([&] { OnMainDestroy(this); });
    }
    event->accept();
}

void ReaderWindow::OnScrollAction(int action) {
    const ScrollRequest request = ScrollRequestOf(action);
    Guarded([&] { OnMainScroll(this, request, scrollBar_->sliderPosition()); });
    client_->Present();
}

// The client area keeps no image of its own: Qt's backing store holds what it
// shows, and its drawing calls are kept to be drawn there again.
ClientArea::ClientArea(ReaderWindow* window)
    : CanvasWidget(window, BackingCanvas::Making::Deferred), window_(window) {
    // Before anything asks for this widget's accessible interface.
    InstallLessonAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setMinimumSize(1, 1);
}

ClientArea::~ClientArea() = default;

void ClientArea::Present() {
    // Drawing from the paint event is copied to the screen by that same event.
    if (!painting_) update();
}

void ClientArea::CanvasResized() {
    // The whole area is drawn again after a size change, on a white background.
    stale_ = true;
    Guarded([&] { OnMainSize(window_, width(), height()); });
}

void ClientArea::CanvasBeforePaint() {
    if (!stale_) return;
    stale_ = false;
    ClearCanvas();  // the window class's white background
    painting_ = true;
    Guarded([&] { PaintMain(nullptr, window_, kRedrawPaint); });
    painting_ = false;
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
    // Keys never go on to default processing, handled or not.
    event->accept();
    int vk = KeyCodeOf(event->key());
    // Space and Shift+Space page as in a browser.
    if (event->key() == Qt::Key_Space) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier) vk = kVkNext;
        if (mods == Qt::ShiftModifier) vk = kVkPrior;
    }
    // Escape stops reading aloud.
    if (event->key() == Qt::Key_Escape) vk = kVkEscape;
    if (vk != 0) Guarded([&] { OnMainKey(window_, vk); });
    Present();
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    Guarded([&] { OnMainClick(window_, p.x(), p.y()); });
    Present();
}

void ClientArea::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms: a notch away from the reader is larger.
        zoomWheel_ += event->angleDelta().y();
        while (zoomWheel_ >= 120 || zoomWheel_ <= -120) {
            const int step = zoomWheel_ > 0 ? 1 : -1;
            zoomWheel_ -= step * 120;
            Guarded([&] { ZoomLesson(window_, step); });
        }
        Present();
        return;
    }
    Guarded([&] { OnMainWheel(window_, event->angleDelta().y()); });
    Present();
}

}  // namespace kelvo
