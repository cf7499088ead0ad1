// The main window's widgets: menu bar, client area with its backing image,
// toolbar, and the optional vertical scroll bar on the frame.
//
// The widgets only carry events: every input, paint and size change is passed
// to the window's handlers (HandleCommand, OnMainClick, PaintMain, ...), which
// work on the program-wide window state. The client area keeps a backing image
// that everything is drawn into; a paint request of the platform only copies it
// to the screen, after the handlers redrew it when it became stale.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "app/commands.h"
#include "app/lesson_accessibility.h"
#include "app/placement_fit.h"
#include "platform/shell/canvas_widget.h"

class QAction;
class QScrollBar;
class QToolBar;

namespace kelvo {

class ClientArea;
struct ReaderState;

// Where the vertical scroll bar sits on the frame.
enum class ScrollBarPlace { None, Right, Left };
ScrollBarPlace ScrollBarPlaceFor(uint32_t flags);

class ReaderWindow : public QMainWindow {
    Q_OBJECT
  public:
    // A window over the reader's state, which outlives it.
    ReaderWindow(ReaderState& state, ScrollBarPlace scrollBar);
    ~ReaderWindow() override;

    // The state its handlers work on.
    ReaderState& State() const { return state_; }

    ClientArea* Client() const { return client_; }
    QScrollBar* ScrollBar() const { return scrollBar_; }  // null without one
    // The menu item of a command (the first one when it appears twice), or null.
    QAction* MenuAction(CommandId id) const;
    // The toolbar, made by CreateToolbar; null until then or when none was made.
    QToolBar* Toolbar() const { return toolbar_; }
    // Draws the toolbar's pictures and the whole client area again in the
    // screen palette now in force.
    void RedrawAfterPaletteChange();
    QToolBar* CreateToolbar();
    void DestroyToolbar();

    // The normal placement (frame corner, window size) a window restored
    // maximized or minimized was given; dropped once it is shown normally.
    std::optional<PlacementRect> KeptPlacement() const { return keptPlacement_; }
    void SetKeptPlacement(std::optional<PlacementRect> placement) { keptPlacement_ = placement; }
    // A placement (frame corner, window size) fitted to the available area of
    // the screen it lies on, or of the window's own screen when it lies on none.
    PlacementRect FittedToScreen(const PlacementRect& placement) const;
    // Moves and sizes the window so that its frame lies in that area.
    void FitFrameToScreen();
    // The placement (frame corner, window size) of the window when it was last
    // seen normal. A maximized window's frame is no measure of it: a window
    // manager may draw that frame without its border, moving the client's corner
    // against the frame's.
    std::optional<PlacementRect> NormalPlacement() const { return normalPlacement_; }

  protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateMenus();
    void CreateShortcuts();
    void OnScrollAction(int action);
    void NoteNormalFrame();

    ReaderState& state_;
    ClientArea* client_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::multimap<CommandId, QAction*> menuActions_;
    bool destroyed_ = false;
    std::optional<PlacementRect> keptPlacement_;
    std::optional<PlacementRect> normalPlacement_;
    std::optional<QPoint> frameOffset_;  // of the normal window, as last seen
};

// The client area: W x H pixels, drawn from a backing image.
class ClientArea : public CanvasWidget {
    Q_OBJECT
  public:
    explicit ClientArea(ReaderWindow* window);
    ~ClientArea() override;

    ReaderWindow* Window() const { return window_; }
    // What assistive technology was last told of this area's lesson.
    AccessibilityTold& Told() { return told_; }

    // Copies the backing image to the screen at the next paint.
    void Present();
    // Fills the whole image with the page colour of the palette in force.
    void ClearToPage() { ClearCanvas(); }

  protected:
    void CanvasResized() override;
    void CanvasBeforePaint() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    ReaderWindow* window_;
    bool painting_ = false;  // inside the paint event: the image is shown right after
    bool stale_ = true;      // the platform must have the image drawn again before it is shown
    AccessibilityTold told_;
    int zoomWheel_ = 0;  // Ctrl+wheel turns not yet a whole notch
};

}  // namespace kelvo
