// The "Choose Font" dialog: the installed faces, the offered sizes and a sample
// of the alphabet in the face and size under the cursor. It edits a font choice
// in place, and only when the user presses OK.
//
// The faces are gathered afresh at every opening from a replaceable source
// (the platform's font families by default), so tests can count and vary them.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <string>

#include "font_dialog/font_choice.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kelvo {

// One call per installed typeface until the sink answers false.
using FaceSink = std::function<bool(std::u16string_view name)>;
using FaceSource = std::function<void(const FaceSink& sink)>;

// Installs the source of installed faces (an empty one restores the platform's)
// and returns the previous one.
FaceSource SetFaceSource(FaceSource source);
// The faces installed now, gathered afresh from the source.
FaceList EnumerateFaces();

// The results of the dialog.
inline constexpr int kFontDialogOk = 1;
inline constexpr int kFontDialogCancel = 2;

class FontDialog : public QDialog {
    Q_OBJECT
  public:
    // Prepares the dialog on spec, which must outlive it: the sample's first
    // character is settled (0 becomes a), the faces gathered and both lists
    // filled and preselected.
    FontDialog(QWidget* owner, FontSpec& spec);
    ~FontDialog() override;

    QListWidget* FaceBox() const { return faces_; }
    QListWidget* SizeBox() const { return sizes_; }
    QPlainTextEdit* SampleField() const { return sample_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The font the sample is shown in: the preview font, or the dialog's own
    // font when none could be made.
    QFont SampleFont() const;

    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ReadLists();
    void Preview();

    FontSpec& spec_;
    QFont dialogFont_;
    std::u16string face_;  // the dialog font's face, as the face list last set it
    int32_t height_ = 0;   // the dialog font's height, as the size list last set it
    QListWidget* faces_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QPlainTextEdit* sample_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Runs the dialog modally, owned by owner, on spec: kFontDialogOk after OK,
// kFontDialogCancel after Cancel, Escape or the close box.
int RunFontDialog(QWidget* owner, FontSpec& spec);

}  // namespace kelvo
