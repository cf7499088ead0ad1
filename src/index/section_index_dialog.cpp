// The dialog's steps: building the index stream and the view when it is made,
// placing itself over the main window when first shown, and on every size
// change laying the outline out again with what was visible and open kept.
#include "index/section_index_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <new>
#include <span>

#include "calendar/day_state.h"
#include "content/fetch_content.h"
#include "index/bookmarks.h"
#include "index/outline_accessibility.h"
#include "index/outline_focus.h"
#include "index/outline_view.h"
#include "index/toc_stream.h"
#include "platform/qt_keys.h"
#include "platform/shell/dialog_frame.h"
#include "platform/shell/scroll_action.h"
#include "textview/text_helpers.h"

namespace kelvo {
namespace {

// Room between the outline's right edge and the scroll bar.
constexpr int32_t kRightMargin = 5;

}  // namespace

uint16_t OpenSectionIndex(QWidget* parent, uint16_t current, const FontSpec& spec,
                          IndexPlacement extent, const BookmarkList& bookmarks) {
    SectionIndexDialog dialog(parent, current, spec, extent, bookmarks);
    dialog.exec();
    return dialog.Result();
}

SectionIndexDialog::SectionIndexDialog(QWidget* parent, uint16_t current, const FontSpec& spec,
                                       IndexPlacement extent, const BookmarkList& bookmarks)
    : QDialog(parent, ModalDialogFlags()), result_(current), extent_(extent) {
    InstallOutlineAccessibility();
    setWindowTitle(QStringLiteral("Choose Section"));
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    area_ = new OutlineArea(this);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setRange(0, 0);
    scrollBar_->setPageStep(0);
    scrollBar_->hide();
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &SectionIndexDialog::OnScrollAction);
    // The wheel over the bar turns the outline's wheel, one line a notch.
    scrollBar_->installEventFilter(this);
    row->addWidget(area_, 1);
    row->addWidget(scrollBar_);

    // The stream: the bookmarks section in front of the table of contents.
    ContentBuffer stream = MergeBookmarks(
        FetchContent(kTocId), std::span<const uint16_t>(bookmarks.entries.data(), bookmarks.count));
    const int32_t barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize client = size();
    view_ = CreateOutlineView(&area_->Canvas(), {0, 0, client.width() - barWidth, client.height()},
                              spec, 100);
    if (!view_) throw std::bad_alloc();
    SetOutlineText(view_.get(), std::move(stream));
    RevealLesson(view_.get(), result_);
    UpdateIndexScrollBar();

    // The outer rectangle as the main window's extent gives it; a window
    // frame, once known, is taken off the size when the dialog is first shown.
    const QRect parentFrame = parent ? parent->frameGeometry() : QRect();
    resize(std::max(1, 3 * extent_.width / 4), std::max(1, 3 * extent_.height / 4));
    move(parentFrame.left() + extent_.width / 8, parentFrame.top() + extent_.height / 8);
}

SectionIndexDialog::~SectionIndexDialog() {
    // The view draws on the area's canvas, which goes with the area.
    view_.reset();
}

void SectionIndexDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setFocus();
    // The correction is made once, so showing the dialog again keeps a size the user has chosen.
    if (placed_) return;
    placed_ = true;
    // The frame's size is only known once the window is shown. With a frame of 16 by 39, the 600
    // by 450 outer size leaves 584 by 411 for the contents.
    const QSize frame = frameGeometry().size() - size();
    if (!frame.isEmpty() && (frame.width() > 0 || frame.height() > 0))
        resize(std::max(1, 3 * extent_.width / 4 - frame.width()),
               std::max(1, 3 * extent_.height / 4 - frame.height()));
}

void SectionIndexDialog::UpdateIndexScrollBar() {
    if (!view_) return;
    // The range is set before the value because setValue clamps to the current range. Only
    // actionTriggered is connected, so moving the thumb here does not come back as a scroll.
    scrollBar_->setRange(0, view_->lastFirst);
    scrollBar_->setValue(view_->first);
    scrollBar_->setVisible(view_->lastFirst != 0);
}

void SectionIndexDialog::OnAreaSize(int32_t width, int32_t height) {
    if (!view_) return;
    const std::vector<VisibleEntry> saved = SaveVisibleEntries(view_.get());
    ResizeOutline(view_.get(), width - kRightMargin, height);
    RestoreVisibleEntries(view_.get(), saved);
    if (view_->lastFirst == 0) view_->first = 0;
    FillColorRect(&area_->Canvas(), 0, 0, width, height, area_->Canvas().Colors().page);
    DrawOutline(view_.get());
    UpdateIndexScrollBar();
    area_->update();
}

void SectionIndexDialog::OnAreaPaint() {
    if (view_) DrawOutline(view_.get());
}

void SectionIndexDialog::OnAreaPress(int32_t x, int32_t y) {
    if (!view_) return;
    const int32_t r = OutlineClick(view_.get(), x, y);
    if (r > 0) {
        result_ = static_cast<uint16_t>(r);
        accept();
        return;
    }
    if (r < 0) {
        KeepFocusVisible(view_.get());
        UpdateIndexScrollBar();
        TellOutlineChange(area_);
    }
    area_->update();
}

void SectionIndexDialog::Scroll(int32_t lines) {
    if (!view_) return;
    if (lines != 0) ScrollOutline(view_.get(), lines);
    // The bar's own handling may have moved its thumb: it follows the view.
    UpdateIndexScrollBar();
    area_->update();
}

void SectionIndexDialog::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // Enter on the focused entry is the focus's; with nothing focused it is OK.
    const bool focusTakesEnter = view_ && FocusedLine(*view_) >= 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focusTakesEnter) break;
            accept();  // OK: the current lesson stays the result
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            break;
    }
    if (!view_) return;
    if (const OutlineKeyResult done = OutlineFocusKey(view_.get(), KeyCodeOf(event->key()));
        done.handled) {
        if (done.lesson > 0) {
            result_ = static_cast<uint16_t>(done.lesson);
            accept();
            return;
        }
        UpdateIndexScrollBar();
        area_->update();
        TellOutlineChange(area_);
        return;
    }
    if (const std::optional<int32_t> lines = IndexKeyScroll(KeyCodeOf(event->key()), *view_))
        Scroll(*lines);
}

void SectionIndexDialog::OnAreaWheel(int32_t delta) {
    Scroll(IndexWheelScroll(delta));
}

bool SectionIndexDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
        OnAreaWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SectionIndexDialog::OnScrollAction(int action) {
    if (!view_) return;
    Scroll(IndexScrollAmount(ScrollRequestOf(action), scrollBar_->sliderPosition(), *view_));
}

// Escape gets here from keyPressEvent and the close box through QDialog's close handling, so both
// leave 0 as the result.
void SectionIndexDialog::reject() {
    result_ = 0;
    QDialog::reject();
}

OutlineArea::OutlineArea(SectionIndexDialog* dialog) : CanvasWidget(dialog), dialog_(dialog) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

// Defined here, where QtCanvas is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
OutlineArea::~OutlineArea() = default;

void OutlineArea::CanvasResized() {
    dialog_->OnAreaSize(width(), height());
}

void OutlineArea::CanvasBeforePaint() {
    dialog_->OnAreaPaint();
}

void OutlineArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    dialog_->OnAreaPress(p.x(), p.y());
}

void OutlineArea::wheelEvent(QWheelEvent* event) {
    event->accept();
    dialog_->OnAreaWheel(event->angleDelta().y());
}

}  // namespace kelvo
