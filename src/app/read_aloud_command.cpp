// The reading goes piece by piece: each piece is marked and said, and the
// engine's end of it says the next. The state lives in the reader's record
// (ReadingAloud), so that a change of day or the window's end can stop it.
#include "app/read_aloud_command.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "app/command_tips.h"
#include "app/guarded.h"
#include "app/main_display.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "platform/message_box.h"
#include "platform/speech/speech_loader.h"
#include "read_aloud/spoken_pieces.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Keeps the replaceable engine maker in a local static. While it is empty, ReaderSpeech falls back
// on LoadSpeechEngine.
SpeechFactory& Factory() {
    static SpeechFactory factory;
    return factory;
}

// QChar and char16_t are both UTF-16 units, so nothing is converted. QString copies the units, so
// text need not outlive the call.
QString QtText(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

void ApplyChoice(SpeechEngine& engine, const SpeechChoice& choice) {
    engine.SetVoice(choice.voice);
    engine.SetRate(choice.rate);
    engine.SetPitch(choice.pitch);
}

// The problem of the engine once it is made; none is known before.
std::u16string KnownProblem(const ReaderState& state) {
    // Asks only an engine that already exists, so that refreshing the menu actions does not load
    // one.
    return state.speechEngine ? state.speechEngine->Problem() : std::u16string();
}

// Whether the view's mark is still exactly this piece's; something else may have set the range
// since.
bool IsMark(const TextView& view, const SpokenPiece& piece) {
    return view.hitStart == piece.start && view.hitEnd == piece.end;
}

void SpeakCurrent(ReaderWindow* window);

// Runs when the engine has finished a piece. The test of active drops an end that comes in after
// the reading was stopped, when there is no piece to go on from.
void AfterPiece(ReaderState& state) {
    ReaderWindow* window = state.mainWindow;
    if (!window || !state.reading.active) return;
    // After the last piece the reading ends, taking that piece's mark away.
    if (state.reading.current + 1 >= state.reading.pieces.size()) {
        // With 5 pieces this is reached at current 4. The index is not advanced first: at 5
        // StopReadAloud would find it out of range and leave the last mark standing.
        StopReadAloud(window);
        return;
    }
    ++state.reading.current;
    SpeakCurrent(window);
}

// Marks the current piece, scrolls to it, redraws and then has it said. The index must be valid,
// which ToggleReadAloud and AfterPiece check before they call.
void SpeakCurrent(ReaderWindow* window) {
    ReaderState& state = window->State();
    ReadingAloud& reading = state.reading;
    TextView* view = state.mainView.get();
    // The lesson shown is no longer the one being read (a search went on to
    // another day, the other schedule's lesson came in): reading ends there.
    if (!view || view->text.data() != reading.lesson) {
        StopReadAloud(window);
        return;
    }
    const SpokenPiece& piece = reading.pieces[reading.current];
    // The line is set directly, without ScrollView, because RedrawMain below draws the view and
    // syncs the scroll bar anyway. No value leaves the view where it stands.
    if (const std::optional<uint16_t> first = ScrollForPiece(*view, piece))
        view->firstLine = *first;
    view->hitStart = static_cast<uint16_t>(piece.start);
    view->hitEnd = static_cast<uint16_t>(piece.end);
    RedrawMain(window, kRedrawAll);
    ReaderSpeech(state).Say(piece.text);
}

void Tell(const std::u16string& text) {
    ShowMessage({.text = text, .caption = u"Kelvo", .icon = MessageIcon::Warning});
}

}  // namespace

// Returns the maker that was set before, so that a caller can put it back. An engine already made
// stays in use, since ReaderSpeech asks for one only while there is none.
SpeechFactory SetSpeechFactory(SpeechFactory factory) {
    return std::exchange(Factory(), std::move(factory));
}

// Makes the engine at first use and keeps it in the state. The choice is applied and both handlers
// are set before a caller gets it, so the first piece said already has them. The handlers hold
// state by reference, so they must not run after it is gone.
SpeechEngine& ReaderSpeech(ReaderState& state) {
    if (!state.speechEngine) {
        // Factory() fetches the stored maker and the second pair of parentheses runs it. Either
        // way an engine must come back, as it is used at once; one that cannot speak says so
        // through Problem().
        state.speechEngine = Factory() ? Factory()() : LoadSpeechEngine();
        SpeechEngine& engine = *state.speechEngine;
        ApplyChoice(engine, state.speech);
        // The handlers reach the window through the record: after the window's
        // end there is none, and they do nothing.
        engine.SetFinishedHandler([&state] { Guarded([&] { AfterPiece(state); }); });
        engine.SetProblemHandler([&state] {
            Guarded([&] {
                ReaderWindow* window = state.mainWindow;
                if (!window) return;
                // Only a problem that is there now ends the reading. The actions are refreshed
                // either way, so that one that has gone enables them again.
                if (!KnownProblem(state).empty()) StopReadAloud(window);
                UpdateReadAloudActions(window);
            });
        });
    }
    return *state.speechEngine;
}

// Makes the action checkable and hooks each menu that holds it. Opening such a menu creates the
// engine if need be, so that a problem it reports at once is already reflected in the items when
// they appear.
void EquipReadAloud(ReaderWindow* window) {
    QAction* action = window->MenuAction(kCmdReadAloud);
    if (!action) return;
    action->setCheckable(true);
    for (QObject* object : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        if (!menu) continue;
        // Qt menus show no tooltips for their actions unless told to, and the reason for a
        // disabled item is given in one.
        menu->setToolTipsVisible(true);
        // With window as the context object the connection ends with it, so the captured pointer
        // is not used afterwards.
        QObject::connect(menu, &QMenu::aboutToShow, window, [window] {
            Guarded([&] {
                ReaderSpeech(window->State());
                UpdateReadAloudActions(window);
            });
        });
    }
}

void UpdateReadAloudActions(ReaderWindow* window) {
    const ReaderState& state = window->State();
    const std::u16string problem = KnownProblem(state);
    for (const CommandId id : {kCmdReadAloud, kCmdReadAloudVoice}) {
        QAction* action = window->MenuAction(id);
        if (!action) continue;
        action->setEnabled(problem.empty());
        action->setToolTip(problem.empty() ? QString()
                                           : QString::fromStdString(CommandName(id)) +
                                                 QStringLiteral(": ") + QtText(problem));
    }
    // The check follows the reading and not the click, since Qt flips a checkable action by
    // itself, even when no reading then starts.
    if (QAction* read = window->MenuAction(kCmdReadAloud)) read->setChecked(state.reading.active);
}

void ToggleReadAloud(ReaderWindow* window) {
    ReaderState& state = window->State();
    if (state.reading.active) {
        StopReadAloud(window);
        return;
    }
    SpeechEngine& engine = ReaderSpeech(state);
    const std::u16string problem = engine.Problem();
    // Must come before the early returns below: a click has already checked the item, and with
    // active still false this takes the check away again in case no reading starts.
    UpdateReadAloudActions(window);
    if (!problem.empty()) {
        Tell(u"The lesson cannot be read aloud.\n\n" + problem);
        return;
    }
    TextView* view = state.mainView.get();
    if (!view || !view->text.data()) return;
    ReadingAloud reading;
    reading.pieces = SpokenPieces(view->text);
    // Reading begins at the first piece from the visible top of the view, or from offset 0 when
    // there is no visible offset.
    reading.current = FirstPieceFrom(reading.pieces, FirstVisibleOffset(*view).value_or(0));
    if (reading.current >= reading.pieces.size()) return;  // nothing left to say
    // The text's address stands for the lesson. It is only compared with what the view holds, to
    // notice that another text has come in, and is not read through.
    reading.lesson = view->text.data();
    reading.active = true;
    // Built apart and moved in whole, so the early returns above leave no half-filled reading
    // behind.
    state.reading = std::move(reading);
    UpdateReadAloudActions(window);
    SpeakCurrent(window);
}

// Without an active reading this returns at once, so callers such as OnMainDestroy need not ask
// first.
void StopReadAloud(ReaderWindow* window) {
    ReaderState& state = window->State();
    ReadingAloud& reading = state.reading;
    if (!reading.active) return;
    // Cleared before Stop(), so that an end reported from within it finds no reading in AfterPiece
    // and does not start the next piece.
    reading.active = false;
    if (state.speechEngine) state.speechEngine->Stop();
    TextView* view = state.mainView.get();
    if (view && view->text.data() == reading.lesson && reading.current < reading.pieces.size() &&
        IsMark(*view, reading.pieces[reading.current])) {
        // Reached only when the same text is shown and the mark is still the piece's own; another
        // lesson or another mark is left alone.
        view->hitStart = 0;
        view->hitEnd = 0;
        RedrawMain(window, kRedrawAll);
    }
    // Emptied last, because the checks above still need the lesson, the pieces and the index.
    reading = ReadingAloud{};
    UpdateReadAloudActions(window);
}

// Puts the current piece's mark back where the range has been reset to 0 and 0, and leaves another
// mark standing. It does not redraw; that is left to the caller.
void KeepReadAloudMark(ReaderState& state) {
    const ReadingAloud& reading = state.reading;
    TextView* view = state.mainView.get();
    if (!reading.active || !view || view->text.data() != reading.lesson) return;
    if (view->hitStart != 0 || view->hitEnd != 0) return;
    const SpokenPiece& piece = reading.pieces[reading.current];
    view->hitStart = static_cast<uint16_t>(piece.start);
    view->hitEnd = static_cast<uint16_t>(piece.end);
}

void ChooseReadAloudVoice(ReaderWindow* window) {
    ReaderState& state = window->State();
    SpeechEngine& engine = ReaderSpeech(state);
    UpdateReadAloudActions(window);
    if (const std::u16string problem = engine.Problem(); !problem.empty()) {
        Tell(u"The voice cannot be chosen.\n\n" + problem);
        return;
    }
    ReadAloudVoiceDialog dialog(window, engine.Voices(), state.speech);
    if (dialog.exec() != QDialog::Accepted) return;
    state.speech = dialog.Choice();
    // Applied before the saving, so the choice holds for this run even when the commit fails.
    ApplyChoice(engine, state.speech);
    // The three values reach the store file in one replace.
    SettingsWriteBatch batch;
    WriteStringSetting(kReadAloudVoiceSetting, state.speech.voice);
    WriteIntSetting(kReadAloudRateSetting, state.speech.rate);
    WriteIntSetting(kReadAloudPitchSetting, state.speech.pitch);
    if (!batch.Commit()) {
        Tell(u"The voice, rate and pitch could not be saved; they hold until the reader ends.");
    }
}

namespace {

// The range is set before the value, since a slider cuts its value to the range it has at that
// moment, by default 0 to 99. The parent owns the slider.
QSlider* TenthsSlider(QWidget* parent, int32_t value, const char* name) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(kSpeechTenthsLeast, kSpeechTenthsMost);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(5);
    slider->setValue(ClampSpeechTenths(value));
    return slider;
}

// A slider between the words for its ends.
QHBoxLayout* SliderRow(QWidget* parent, QSlider* slider, const QString& least,
                       const QString& most) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(least, parent));
    // The stretch of 1 gives the slider the spare width, while the words at its ends keep theirs.
    row->addWidget(slider, 1);
    row->addWidget(new QLabel(most, parent));
    return row;
}

}  // namespace

ReadAloudVoiceDialog::ReadAloudVoiceDialog(QWidget* parent,
                                           const std::vector<std::u16string>& voices,
                                           const SpeechChoice& choice)
    : QDialog(parent) {
    setWindowTitle(tr("Read Aloud Voice"));
    voice_ = new QComboBox(this);
    voice_->setObjectName(QStringLiteral("voice"));
    voice_->addItem(tr("The engine's own"), QString());
    // The name goes in twice, as label and as data. Choice() reads the data, so it gets the bare
    // name even where the label says more.
    for (const std::u16string& name : voices) voice_->addItem(QtText(name), QtText(name));
    // A stored voice the engine no longer offers stays chosen, so that OK does
    // not drop it; the engine speaks with its own meanwhile.
    const int at = voice_->findData(QtText(choice.voice));
    if (at >= 0) {
        voice_->setCurrentIndex(at);
    } else {
        voice_->addItem(tr("%1 (not offered now)").arg(QtText(choice.voice)), QtText(choice.voice));
        // The item just added is the last: with 4 items its index is 3.
        voice_->setCurrentIndex(voice_->count() - 1);
    }
    rate_ = TenthsSlider(this, choice.rate, "rate");
    pitch_ = TenthsSlider(this, choice.pitch, "pitch");
    auto* form = new QFormLayout;
    form->addRow(tr("&Voice:"), voice_);
    // A label takes its mnemonic from a buddy, which a row of several widgets
    // does not give it: the slider is made its buddy.
    for (auto [slider, name, least, most] :
         {std::tuple{rate_, tr("&Rate:"), tr("Slower"), tr("Faster")},
          std::tuple{pitch_, tr("&Pitch:"), tr("Lower"), tr("Higher")}}) {
        auto* label = new QLabel(name, this);
        label->setBuddy(slider);
        form->addRow(label, SliderRow(this, slider, least, most));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The buttons only end exec() with a result. Nothing is stored here; the caller takes Choice()
    // after an acceptance.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Reads the widgets as they stand, which also works after exec(), as the closed dialog keeps them
// until it is destroyed. The sliders' range bounds the rate and the pitch.
SpeechChoice ReadAloudVoiceDialog::Choice() const {
    SpeechChoice choice;
    choice.voice = voice_->currentData().toString().toStdU16String();
    choice.rate = rate_->value();
    choice.pitch = pitch_->value();
    return choice;
}

}  // namespace kelvo
