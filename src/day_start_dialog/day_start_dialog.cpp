// The dialog's controls are made in the constructor, top to bottom: the rule
// group, the place list with its filter, the coordinates and zone, the note and
// the buttons. Choosing a place fills the coordinates and zone; any change of
// rule, coordinates or zone writes the note again.
#include "day_start_dialog/day_start_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimeZone>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/zone/zone_database.h"

namespace kelvo {
namespace {

// Each row carries its index in placeTable_, because sorting and filtering give rows other numbers
// than the table has.
constexpr int kPlaceIndexRole = Qt::UserRole + 1;
// This is the coming year that DepressionNote speaks of; a shorter span would leave its text
// unproven.
constexpr int kNoteDays = 365;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

void Name(QWidget* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
}

}  // namespace

// The dialog uses this name to show a setting without a zone, and to turn the same name back into
// an empty zone.
std::string SystemZoneName() {
    return QTimeZone::systemTimeZoneId().toStdString();
}

// Values are set before the signals are connected, so nothing recomputes the note while the
// controls are half filled; one UpdateNote at the end writes the first note.
DayStartDialog::DayStartDialog(QWidget* owner, const DayStartSetting& current, AbsoluteDay today)
    : QDialog(owner), today_(today) {
    setWindowTitle(tr("Location and Day Start"));
    setObjectName(QStringLiteral("dayStartDialog"));
    auto* layout = new QVBoxLayout(this);

    auto* rules = new QGroupBox(tr("The day begins"), this);
    auto* rulesLayout = new QVBoxLayout(rules);
    midnight_ = new QRadioButton(tr("At &midnight"), rules);
    sunset_ = new QRadioButton(tr("At &sunset"), rules);
    nightfall_ =
        new QRadioButton(tr("At &nightfall (the sun 8.5 degrees below the horizon)"), rules);
    minutesAfter_ = new QRadioButton(tr("Minutes &after sunset:"), rules);
    minutes_ = new QSpinBox(rules);
    minutes_->setRange(0, kMaxMinutesAfterSunset);
    Name(midnight_, "midnight", tr("At midnight"));
    Name(sunset_, "sunset", tr("At sunset"));
    Name(nightfall_, "nightfall", tr("At nightfall"));
    Name(minutesAfter_, "minutesAfterSunset", tr("Minutes after sunset"));
    Name(minutes_, "minutes", tr("Minutes after sunset"));
    // The button ids are the DayStartRule values, which lets Setting() cast checkedId back to the
    // rule. A new rule needs a button added under its own value here.
    rules_ = new QButtonGroup(this);
    rules_->addButton(midnight_, static_cast<int>(DayStartRule::Midnight));
    rules_->addButton(sunset_, static_cast<int>(DayStartRule::Sunset));
    rules_->addButton(nightfall_, static_cast<int>(DayStartRule::Nightfall));
    rules_->addButton(minutesAfter_, static_cast<int>(DayStartRule::MinutesAfterSunset));
    auto* minutesRow = new QHBoxLayout;
    minutesRow->addWidget(minutesAfter_);
    minutesRow->addWidget(minutes_);
    minutesRow->addStretch();
    rulesLayout->addWidget(midnight_);
    rulesLayout->addWidget(sunset_);
    rulesLayout->addWidget(nightfall_);
    rulesLayout->addLayout(minutesRow);
    layout->addWidget(rules);

    auto* where = new QGroupBox(tr("Location"), this);
    auto* whereLayout = new QVBoxLayout(where);
    auto* findLabel = new QLabel(tr("&Find a place:"), where);
    filter_ = new QLineEdit(where);
    Name(filter_, "placeFilter", tr("Find a place"));
    findLabel->setBuddy(filter_);
    places_ = new QListView(where);
    Name(places_, "places", tr("Places"));
    places_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    placeModel_ = new QStandardItemModel(this);
    // Without a table the list stays empty, and coordinates and zone can still be set by hand.
    if (const auto table = ReadZonePlaceTable()) placeTable_ = ParseZonePlaces(*table);
    for (size_t i = 0; i < placeTable_.size(); ++i) {
        const ZonePlace& place = placeTable_[i];
        // The zone is part of the item's text, so the filter finds a place by its zone as well as
        // by its name.
        auto* item = new QStandardItem(Text(place.name) + QStringLiteral(" (") + Text(place.zone) +
                                       QStringLiteral(")"));
        item->setData(static_cast<int>(i), kPlaceIndexRole);
        placeModel_->appendRow(item);
    }
    placeModel_->sort(0);
    filtered_ = new QSortFilterProxyModel(this);
    filtered_->setSourceModel(placeModel_);
    filtered_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    places_->setModel(filtered_);
    whereLayout->addWidget(findLabel);
    whereLayout->addWidget(filter_);
    whereLayout->addWidget(places_);

    auto* coordinates = new QFormLayout;
    latitude_ = new QDoubleSpinBox(where);
    latitude_->setRange(-90, 90);
    // The box rounds to four decimals while the store holds six: 31.778345 is shown, and returned
    // by Setting(), as 31.7783 even if the user changes nothing.
    latitude_->setDecimals(4);
    Name(latitude_, "latitude", tr("Latitude, degrees north"));
    longitude_ = new QDoubleSpinBox(where);
    longitude_->setRange(-180, 180);
    longitude_->setDecimals(4);
    Name(longitude_, "longitude", tr("Longitude, degrees east"));
    zone_ = new QComboBox(where);
    Name(zone_, "zone", tr("Time zone"));
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        zone_->addItem(QString::fromLatin1(id));
    }
    coordinates->addRow(tr("&Latitude (north +):"), latitude_);
    coordinates->addRow(tr("L&ongitude (east +):"), longitude_);
    coordinates->addRow(tr("&Time zone:"), zone_);
    whereLayout->addLayout(coordinates);
    layout->addWidget(where);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    Name(note_, "note", tr("When the sun does not reach the depression"));
    layout->addWidget(note_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The current setting; without a stored zone, the system's.
    const std::string zone = current.zone.empty() ? SystemZoneName() : current.zone;
    int zoneIndex = zone_->findText(Text(zone));
    // A stored zone that Qt does not list is added as an entry; otherwise no entry would be
    // current, the text would be empty, and Setting() would return the system's zone instead.
    if (zoneIndex < 0) {
        zone_->addItem(Text(zone));
        zoneIndex = zone_->count() - 1;
    }
    zone_->setCurrentIndex(zoneIndex);
    latitude_->setValue(current.location.latitude);
    longitude_->setValue(current.location.longitude);
    // A start that fails the check becomes the default, so that the rule has a button to check:
    // button() returns null for an unknown id.
    const DayStart start = IsValidDayStart(current.start) ? current.start : DayStart{};
    rules_->button(static_cast<int>(start.rule))->setChecked(true);
    minutes_->setValue(start.minutes);
    minutes_->setEnabled(start.rule == DayStartRule::MinutesAfterSunset);

    connect(filter_, &QLineEdit::textChanged, filtered_,
            &QSortFilterProxyModel::setFilterFixedString);
    // setModel gives the view a new selection model, so this connection has to come after it. The
    // signal answers the arrow keys as well as clicks.
    connect(places_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DayStartDialog::PlaceChosen);
    // A change of rule toggles two buttons, the old one off and the new one on; only the second is
    // acted on, so the note is computed once.
    connect(rules_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked) return;
        minutes_->setEnabled(minutesAfter_->isChecked());
        UpdateNote();
    });
    // The minutes box needs no such connection, since DepressionNote does not read the number of
    // minutes.
    for (QDoubleSpinBox* box : {latitude_, longitude_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &DayStartDialog::UpdateNote);
    }
    connect(zone_, &QComboBox::currentIndexChanged, this, &DayStartDialog::UpdateNote);
    UpdateNote();
}

DayStartDialog::~DayStartDialog() = default;

DayStartSetting DayStartDialog::Setting() const {
    DayStartSetting setting;
    // checkedId is -1 when no button is checked; the floor turns that into 0 before the cast.
    setting.start.rule = static_cast<DayStartRule>(std::max(0, rules_->checkedId()));
    // Minutes count only for their own rule; a number left in the disabled box would otherwise
    // make two settings with the same effect compare as different.
    setting.start.minutes =
        setting.start.rule == DayStartRule::MinutesAfterSunset ? minutes_->value() : 0;
    setting.location = {latitude_->value(), longitude_->value()};
    setting.zone = zone_->currentText().toStdString();
    // The system's zone is stored as none, so the setting follows a change of it.
    if (setting.zone == SystemZoneName()) setting.zone.clear();
    return setting;
}

// Each control set here can fire its own UpdateNote, the early ones with the new latitude beside
// the old longitude and zone. The last call leaves the note for the complete place.
void DayStartDialog::PlaceChosen() {
    const QModelIndex index = places_->currentIndex();
    if (!index.isValid()) return;
    const int row = index.data(kPlaceIndexRole).toInt();
    if (row < 0 || static_cast<size_t>(row) >= placeTable_.size()) return;
    const ZonePlace& place = placeTable_[static_cast<size_t>(row)];
    latitude_->setValue(place.location.latitude);
    longitude_->setValue(place.location.longitude);
    int zoneIndex = zone_->findText(Text(place.zone));
    // A place's zone that Qt does not offer is added before it is selected; findText finds it the
    // next time, so it is added once.
    if (zoneIndex < 0) {
        zone_->addItem(Text(place.zone));
        zoneIndex = zone_->count() - 1;
    }
    zone_->setCurrentIndex(zoneIndex);
    UpdateNote();
}

// The order of the tests matters: midnight needs no sun and clears the note, and missing sun times
// are reported before a zone is loaded or a year of evenings is worked out.
void DayStartDialog::UpdateNote() {
    const DayStartSetting setting = Setting();
    if (setting.start.rule == DayStartRule::Midnight) {
        note_->clear();
        return;
    }
    if (const std::string missing = SkyMissingNote(setting.start); !missing.empty()) {
        note_->setText(Text(missing));
        return;
    }
    std::unique_ptr<UtcOffsets> zone = setting.zone.empty() ? SystemZone() : LoadZone(setting.zone);
    // A zone that cannot be loaded is replaced for the note alone; Setting() still returns the
    // name that was chosen.
    if (!zone) zone = SystemZone();
    note_->setText(Text(DepressionNote(
        setting.start, FindMissedEvenings(setting.location, *zone, today_, kNoteDays))));
}

// Blocks until the dialog closes and returns its values only on OK; nothing is stored here, so
// writing the setting is left to the caller.
std::optional<DayStartSetting> RunDayStartDialog(QWidget* owner, const DayStartSetting& current,
                                                 AbsoluteDay today) {
    DayStartDialog dialog(owner, current, today);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Setting();
}

}  // namespace kelvo
