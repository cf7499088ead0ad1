/*
 * Builds the font dialog, keeps its sample in step with the two lists and writes the choice back
 * on acceptance. The constructor gathers and sorts the faces, fills and preselects both lists, and
 * only then connects them to Preview. ReadLists copies the selected rows into face_ and height_,
 * which Preview turns into a sample font and accept passes to ApplyFontChoice. Face and size reach
 * the caller's FontSpec only in accept, but asciiBase may change as soon as the dialog is
 * constructed.
 */
#include "font_dialog/font_dialog.h"

#include <QEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/canvas/qt_canvas.h"
#include "platform/dialog/dialog_units.h"
#include "platform/qt_text.h"
#include "platform/shell/dialog_frame.h"

namespace kelvo {
namespace {

// Bounds the sample's size for heights of either sign; the height that accept stores is not
// bounded by it.
constexpr int kLargestPreviewPixels = 2048;

constexpr QSize kDialogUnits(152, 177);
constexpr DialogUnitRect kFaceListRect{7, 7, 107, 94};
constexpr DialogUnitRect kSizeListRect{120, 44, 25, 56};
constexpr DialogUnitRect kSampleRect{7, 106, 138, 50};
constexpr DialogUnitRect kOkRect{7, 156, 50, 14};
constexpr DialogUnitRect kCancelRect{95, 156, 50, 14};

void PlatformFaces(const FaceSink& sink) {
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        // The view is only good during this call, because family's buffer goes away with the loop
        // step. A sink that keeps the name must copy it, as FaceList::Add does.
        if (!sink(std::u16string_view(reinterpret_cast<const char16_t*>(family.utf16()),
                                      static_cast<size_t>(family.size())))) {
            return;
        }
    }
}

// The seam through which tests list faces of their own (SetFaceSource); by
// default the platform's font families.
FaceSource& FaceSourceSeam() {
    // Created at first use, so it is ready even if called while other statics are being
    // initialized.
    static FaceSource source = PlatformFaces;
    return source;
}

std::u16string ToU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<size_t>(text.size()));
}

void SelectRow(QListWidget* list, int row) {
    // A row of -1 means that no text matched; the list then gets no selection from here.
    if (row < 0) return;
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
}

// Goes by the selection, not the current row, and gives nullptr when nothing is selected.
const QListWidgetItem* Selected(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

}  // namespace

FaceSource SetFaceSource(FaceSource source) {
    FaceSource previous = std::move(FaceSourceSeam());
    // The move above leaves the seam's old value unspecified, so it is replaced at once. An empty
    // source becomes PlatformFaces because EnumerateFaces calls the seam without testing it.
    FaceSourceSeam() = source ? std::move(source) : FaceSource(PlatformFaces);
    return previous;
}

FaceList EnumerateFaces() {
    FaceList faces;
    // Passes Add's answer on to the source, so a false from a full memory ends the listing and the
    // names gathered so far are returned.
    FaceSourceSeam()([&](std::u16string_view name) { return faces.Add(name); });
    return faces;
}

FontDialog::FontDialog(QWidget* owner, FontSpec& spec)
    : QDialog(owner, SmallDialogFlags()), spec_(spec), dialogFont_(DialogFont()) {
    setWindowTitle(QStringLiteral("Choose Font"));
    setFont(dialogFont_);
    setFixedSize(DialogUnitsToPixels(kDialogUnits, dialogFont_));
    // Measured once from the same font as the dialog's fixed size, so the controls and the window
    // scale together.
    const DialogBaseUnits base = MeasureBaseUnits(dialogFont_);
    const auto place = [&](QWidget* widget, DialogUnitRect r) {
        PlaceInDialogUnits(widget, r, base);
    };

    faces_ = new QListWidget(this);
    faces_->setObjectName(QStringLiteral("faces"));
    sizes_ = new QListWidget(this);
    sizes_->setObjectName(QStringLiteral("sizes"));
    sample_ = new QPlainTextEdit(this);
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The dialog has no labels: the lists and the sample carry their names.
    faces_->setAccessibleName(QStringLiteral("Font"));
    sizes_->setAccessibleName(QStringLiteral("Size"));
    sample_->setAccessibleName(QStringLiteral("Sample"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    place(faces_, kFaceListRect);
    place(sizes_, kSizeListRect);
    place(sample_, kSampleRect);
    place(ok_, kOkRect);
    place(cancel_, kCancelRect);
    connect(ok_, &QPushButton::clicked, this, &FontDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &FontDialog::reject);

    // Must come before the sample text is made. It writes to the caller's choice right away, so an
    // asciiBase of 0 stays replaced even after Cancel.
    PrepareAsciiBase(spec_);
    sample_->setPlainText(ToQString(SampleText(spec_.asciiBase)));

    // Copies the names, since the returned FaceList is a temporary that ends with this statement.
    std::vector<std::u16string> names = EnumerateFaces().Names();
    // The sort must come before both filling and preselecting: the index found in names is used as
    // the row in faces_.
    SortFaceNames(names);
    for (const std::u16string& name : names) faces_->addItem(ToQString(name));
    SelectRow(faces_, PreselectedFace(names, spec_));

    const std::vector<std::u16string> sizes = SizeListTexts(spec_.pointSize);
    for (const std::u16string& size : sizes) sizes_->addItem(ToQString(size));
    SelectRow(sizes_, PreselectedSize(sizes, spec_.pointSize));

    // Every notification of either list shows the sample anew: a change of
    // selection, a double click, a gain or loss of focus.
    for (QListWidget* list : {faces_, sizes_}) {
        // Connected after the lists are filled, so filling and preselecting do not trigger
        // Preview; the call below shows the first sample.
        connect(list, &QListWidget::itemSelectionChanged, this, &FontDialog::Preview);
        connect(list, &QListWidget::itemDoubleClicked, this, &FontDialog::Preview);
        // Focus changes arrive as events rather than through these signals, so eventFilter watches
        // for them.
        list->installEventFilter(this);
    }
    setFocusProxy(faces_);
    faces_->setFocus();
    Preview();

    CentreOnScreen(this, owner);
}

FontDialog::~FontDialog() = default;

QFont FontDialog::SampleFont() const {
    return sample_->font();
}

bool FontDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == faces_ || watched == sizes_) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        Preview();
    }
    // The event is passed on after the preview, so the lists still handle their own focus changes.
    return QDialog::eventFilter(watched, event);
}

void FontDialog::ReadLists() {
    // Without a selection the field keeps its last value. At first that is an empty face and
    // height 0, which ApplyFontChoice takes as no change.
    if (const QListWidgetItem* face = Selected(faces_)) face_ = ToU16(face->text());
    if (const QListWidgetItem* size = Selected(sizes_)) height_ = SizeFromText(ToU16(size->text()));
}

void FontDialog::Preview() {
    ReadLists();
    // Starts from the dialog font each time, so nothing carries over from an earlier preview. With
    // height 0 its size stays in force.
    QFont preview = dialogFont_;
    if (!face_.empty()) preview.setFamily(ToQString(face_));
    preview.setWeight(QFont::Normal);
    bool made = true;
    if (height_ > 0) {
        // A positive height is the cell height in pixels.
        const int pixels =
            PixelSizeForCellHeight(preview, std::min(height_, kLargestPreviewPixels));
        // If no pixel size can be found for the cell height, the sample falls back to the plain
        // dialog font, without the chosen face.
        made = pixels > 0;
        if (made) preview.setPixelSize(pixels);
    } else if (height_ < 0) {
        // A negative height is the character height in pixels.
        preview.setPixelSize(
            static_cast<int>(std::clamp<int64_t>(-int64_t{height_}, 1, kLargestPreviewPixels)));
    }
    sample_->setFont(made ? preview : dialogFont_);
}

void FontDialog::accept() {
    // Reads the lists once more, so what is stored matches the selection at this moment. The
    // choice is written before the base class closes the dialog.
    ReadLists();
    ApplyFontChoice(spec_, face_, height_);
    QDialog::accept();
}

int RunFontDialog(QWidget* owner, FontSpec& spec) {
    FontDialog dialog(owner, spec);
    // Every result other than Accepted counts as Cancel.
    return dialog.exec() == QDialog::Accepted ? kFontDialogOk : kFontDialogCancel;
}

}  // namespace kelvo
