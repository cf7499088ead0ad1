// The section index: a modal, resizable dialog showing the table of contents
// (with the bookmarks section in front) as an outline on a white background,
// with a vertical scroll bar that is hidden while everything fits.
//
// A press on an entry that leads to a lesson ends the dialog with that lesson;
// Enter (OK) ends it with the current lesson and Escape or the close box
// (Cancel) with 0. The outline is drawn into a backing image through a canvas,
// as the main window draws its lesson.
#pragma once

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "index/bookmarks.h"
#include "index/index_input.h"
#include "platform/shell/canvas_widget.h"
#include "textview/font_spec.h"

class QScrollBar;

namespace kelvo {

struct OutlineView;
class SectionIndexDialog;

// Where the index opens: at one eighth of extent from the parent's outer
// top-left corner, with three quarters of its width and height.
struct IndexPlacement {
    int32_t width = 0;
    int32_t height = 0;
};

// Runs the dialog over parent, with the bookmarks' section in front, and returns
// the chosen LessonId: the entry's lesson, current after OK, 0 after Cancel.
uint16_t OpenSectionIndex(QWidget* parent, uint16_t current, const FontSpec& spec,
                          IndexPlacement extent, const BookmarkList& bookmarks);

// The outline's drawing surface, the dialog's client area beside the scroll bar.
class OutlineArea : public CanvasWidget {
    Q_OBJECT
  public:
    explicit OutlineArea(SectionIndexDialog* dialog);
    ~OutlineArea() override;

  protected:
    void CanvasResized() override;
    void CanvasBeforePaint() override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    SectionIndexDialog* dialog_;
};

class SectionIndexDialog : public QDialog {
    Q_OBJECT
  public:
    SectionIndexDialog(QWidget* parent, uint16_t current, const FontSpec& spec,
                       IndexPlacement extent, const BookmarkList& bookmarks);
    ~SectionIndexDialog() override;

    uint16_t Result() const { return result_; }
    OutlineView* View() const { return view_.get(); }
    OutlineArea* Area() const { return area_; }
    QScrollBar* ScrollBar() const { return scrollBar_; }

    // The handlers of the area's events.
    void OnAreaSize(int32_t width, int32_t height);
    void OnAreaPaint();
    void OnAreaPress(int32_t x, int32_t y);
    void OnAreaWheel(int32_t delta);
    void UpdateIndexScrollBar();
    // Cancel: the result becomes 0.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Scroll(int32_t lines);
    void OnScrollAction(int action);

    uint16_t result_ = 0;
    IndexPlacement extent_;
    OutlineArea* area_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    std::unique_ptr<OutlineView> view_;
    bool placed_ = false;
};

}  // namespace kelvo
