#pragma once
// FrmEMG: the modal window that shows the radio's identity and service block after it was read
// from the radio: radio type, band, firmware version, area code, serial number, dates, repair
// note and the dealer fields. Edits made in its boxes are not kept.
#include <QDialog>
#include <QString>
#include <array>

#include "data/app_state.h"
#include "data/radio_info.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace hb {

class RadioInfoWindow : public QDialog {
    Q_OBJECT
  public:
    // The boxes Text1(0) to Text1(11), by what they show.
    enum Box {
        AreaCode = 0,
        SerialNo = 1,
        MakeDate = 2,
        RepairDate = 3,
        RepairNote = 4,
        FirmVer = 5,
        BatchCode = 6,
        UserCode = 7,
        DealerCode = 8,
        StockDate = 9,
        SaleDate = 10,
        Seller = 11,
    };
    static constexpr int kBoxes = 12;

    // Shows app.radioInfo and the band in force, with the texts of the current language.
    explicit RadioInfoWindow(const AppState& app, QWidget* parent = nullptr);

    // Fills the boxes and the radio-type list from the fields.
    void showByData(const RadioInfo& info);

    // What box i shows.
    QString boxText(Box box) const;
    QComboBox* radioTypeList() const { return radioType_; }
    QComboBox* bandList() const { return band_; }
    QGroupBox* dealerFrame() const { return dealer_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* helpButton() const { return help_; }

  private:
    QComboBox* radioType_;
    QComboBox* band_;
    std::array<QLineEdit*, kBoxes> lines_{};  // all but the repair note
    QPlainTextEdit* note_;
    QGroupBox* dealer_;
    QPushButton* close_;
    QPushButton* help_;
};

}  // namespace hb
