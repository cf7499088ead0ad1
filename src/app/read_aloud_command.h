// File > Read Aloud: the lesson said by the desktop's speech engine piece by
// piece (read_aloud/spoken_pieces.h) from the first visible line, each piece
// marked with the search's highlight while it is said and scrolled into sight
// first. The command again, or Escape, stops; a change of day stops too. File
// > Read Aloud Voice... chooses the voice, rate and pitch, stored at once.
//
// The engine is made at the first use (the File menu opening, the command or
// the dialog), so that a start of the reader costs nothing when nobody reads
// aloud. Without a working engine both commands are greyed, with a tip that
// says why; the key still reaches the command, which then says it in a box.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "platform/speech/speech_engine.h"

class QComboBox;
class QLabel;
class QSlider;

namespace kelvo {

class ReaderWindow;
struct ReaderState;
struct SpeechChoice;

// Test seam: how the reader makes its speech engine (the Qt engine by
// default). Returns the previous factory.
using SpeechFactory = std::function<std::unique_ptr<SpeechEngine>()>;
SpeechFactory SetSpeechFactory(SpeechFactory factory);

// The reader's engine, made on first use with the stored voice, rate and pitch.
SpeechEngine& ReaderSpeech(ReaderState& state);

// Lets the File menu show Read Aloud's state (and its tips) as it opens.
void EquipReadAloud(ReaderWindow* window);
// Enables both commands, or greys them with the engine's problem as their tip;
// Read Aloud is checked while it reads.
void UpdateReadAloudActions(ReaderWindow* window);

void ToggleReadAloud(ReaderWindow* window);
// Stops reading and takes the mark away; nothing when not reading.
void StopReadAloud(ReaderWindow* window);
// Marks the piece being read again after a new layout (a new size, a zoom, a
// font) took every mark away; a search hit shown meanwhile stays.
void KeepReadAloudMark(ReaderState& state);
void ChooseReadAloudVoice(ReaderWindow* window);

// The voice ("voice"), rate ("rate") and pitch ("pitch") in standard widgets.
class ReadAloudVoiceDialog final : public QDialog {
    Q_OBJECT

  public:
    ReadAloudVoiceDialog(QWidget* parent, const std::vector<std::u16string>& voices,
                         const SpeechChoice& choice);
    SpeechChoice Choice() const;

  private:
    QComboBox* voice_;
    QSlider* rate_;
    QSlider* pitch_;
};

}  // namespace kelvo
