// The "Location and Day Start" dialog: when the day begins (midnight, sunset,
// nightfall or minutes after sunset) and the place whose sun decides it, picked
// from the time-zone database's places (typing filters the list) or typed in as
// latitude, longitude and zone. A note under the choice tells on which days of
// the coming year the sun does not reach the depression at that place.
//
// Standard widgets and layouts, so the dialog is keyboard-usable and every
// control has a name for screen readers.
#pragma once

#include <QDialog>
#include <vector>

#include "calendar/zone_places.h"
#include "day_start_dialog/day_start_choice.h"

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListView;
class QRadioButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;

namespace kelvo {

class DayStartDialog : public QDialog {
    Q_OBJECT
  public:
    // Opens on `current`; `today` is the first day the note looks at.
    DayStartDialog(QWidget* owner, const DayStartSetting& current, AbsoluteDay today);
    ~DayStartDialog() override;

    // The setting as the controls show it now.
    DayStartSetting Setting() const;

    QRadioButton* MidnightButton() const { return midnight_; }
    QRadioButton* SunsetButton() const { return sunset_; }
    QRadioButton* NightfallButton() const { return nightfall_; }
    QRadioButton* MinutesButton() const { return minutesAfter_; }
    QSpinBox* MinutesBox() const { return minutes_; }
    QLineEdit* PlaceFilter() const { return filter_; }
    QListView* PlaceList() const { return places_; }
    QDoubleSpinBox* LatitudeBox() const { return latitude_; }
    QDoubleSpinBox* LongitudeBox() const { return longitude_; }
    QComboBox* ZoneBox() const { return zone_; }
    QLabel* Note() const { return note_; }

  private:
    void PlaceChosen();
    void UpdateNote();

    AbsoluteDay today_;
    std::vector<ZonePlace> placeTable_;
    QRadioButton* midnight_ = nullptr;
    QRadioButton* sunset_ = nullptr;
    QRadioButton* nightfall_ = nullptr;
    QRadioButton* minutesAfter_ = nullptr;
    QButtonGroup* rules_ = nullptr;
    QSpinBox* minutes_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QListView* places_ = nullptr;
    QStandardItemModel* placeModel_ = nullptr;
    QSortFilterProxyModel* filtered_ = nullptr;
    QDoubleSpinBox* latitude_ = nullptr;
    QDoubleSpinBox* longitude_ = nullptr;
    QComboBox* zone_ = nullptr;
    QLabel* note_ = nullptr;
};

// Runs the dialog modally; the new setting after OK, nothing after Cancel.
std::optional<DayStartSetting> RunDayStartDialog(QWidget* owner, const DayStartSetting& current,
                                                 AbsoluteDay today);

// The system's zone as the database names it ("Europe/Paris"), for the dialog's
// default zone.
std::string SystemZoneName();

}  // namespace kelvo
