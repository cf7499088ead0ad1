// The search dialog: a text of up to 33 characters and the "Match Case" box.
// Enter searches (Search Again from the current hit) and closes the dialog
// once a hit is shown; when nothing is found it stays open with its text
// selected. Escape or the close box leave the search text and Flags as they were.
// Its "Find All" button takes the text and Match Case the same way, closes the
// dialog and opens the list of every hit (find_all.h).
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace kelvo {

class ReaderWindow;
struct ReaderState;

inline constexpr int kSearchDialogOk = 1;
inline constexpr int kSearchDialogCancel = 2;

class SearchDialog : public QDialog {
    Q_OBJECT
  public:
    // Over the main window, whose state holds the search text and Match Case.
    explicit SearchDialog(ReaderWindow* owner);

    QLineEdit* TextField() const { return text_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QLabel* Label() const { return label_; }
    QPushButton* FindAllButton() const { return findAll_; }
    // Whether the dialog was closed by its Find All button.
    bool FindAllChosen() const { return findAllChosen_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OnOk();
    void OnFindAll();
    // The text and Match Case into the reader's state.
    void Apply();

    ReaderWindow* owner_;
    ReaderState& state_;

    QLabel* label_ = nullptr;
    QLineEdit* text_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QPushButton* findAll_ = nullptr;
    bool findAllChosen_ = false;
};

// Runs the dialog modally over owner; returns kSearchDialogOk or kSearchDialogCancel.
int RunSearchDialog(ReaderWindow* owner);

}  // namespace kelvo
