// The radio-information window: which field each box shows, and its texts in both languages.
#include "editors/radio_info_window.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "gui/qt_app.h"

namespace hb {
namespace {

using testing::qtApp;
using B = RadioInfoWindow;

// Each field has its own distinct value, so a box showing the wrong field fails.
RadioInfo sampleInfo() {
    RadioInfo ri;
    ri.RiAreaCode = "0595";
    ri.RiSerialNo = "1234";
    ri.RiMakeDate = "2024-01-31";
    ri.RiBatchCode = "01-1-E-1";
    ri.RiUserCode = "001A";
    ri.RiRepairDate = "2024-02-01";
    ri.RiDealerCode = "D42";
    ri.RiStockDate = "2024-02-02";
    ri.RiSaleDate = "2024-02-03";
    ri.RiSeller = "Ann";
    // The repair note is 96 characters long and is used to check that a full note shows whole.
    ri.RiRepairNote = std::string(96, 'n');
    ri.RiFirmVer = "V6.00";
    ri.RiRadioType = "HB-7210";
    return ri;
}

TEST(RadioInfoWindowTest, EachBoxShowsItsField) {
    qtApp();
    AppState app;
    app.radioInfo = sampleInfo();
    // The window fills its boxes from app.radioInfo when it is built.
    RadioInfoWindow w(app);
    const std::pair<B::Box, const char*> boxes[] = {
        {B::AreaCode, "0595"},         {B::SerialNo, "1234"},  {B::MakeDate, "2024-01-31"},
        {B::RepairDate, "2024-02-01"}, {B::FirmVer, "V6.00"},  {B::BatchCode, "01-1-E-1"},
        {B::UserCode, "001A"},         {B::DealerCode, "D42"}, {B::StockDate, "2024-02-02"},
        {B::SaleDate, "2024-02-03"},   {B::Seller, "Ann"},
    };
    // On failure, the box's enum value is printed with the message.
    for (const auto& [box, text] : boxes) EXPECT_EQ(w.boxText(box), text) << box;
    // A full repair note shows all of its 96 characters.
    EXPECT_EQ(w.boxText(B::RepairNote), QString(96, 'n'));
    // Each list holds one entry: the record's radio type, and the band text from app.id.
    ASSERT_EQ(w.radioTypeList()->count(), 1);
    EXPECT_EQ(w.radioTypeList()->currentText(), "HB-7210");
    ASSERT_EQ(w.bandList()->count(), 1);
    EXPECT_EQ(w.bandList()->currentText(), QString::fromStdString(app.id.BandText));
}

TEST(RadioInfoWindowTest, FieldsAreShownUpToTheirNulWithoutTrailingSpaces) {
    qtApp();
    AppState app;
    RadioInfoWindow w(app);
    RadioInfo ri;
    // A NUL ends the field: the "junk" after it is dropped, then the trailing spaces are trimmed,
    // leaving "1234".
    ri.RiSerialNo = std::string("1234  ") + '\0' + "junk";
    ri.RiSeller = "Bob   ";
    ri.RiFirmVer = std::string("V6.00") + '\0';
    // showByData refills the boxes from the record it is given rather than from app.
    w.showByData(ri);
    EXPECT_EQ(w.boxText(B::SerialNo), "1234");
    EXPECT_EQ(w.boxText(B::Seller), "Bob");
    EXPECT_EQ(w.boxText(B::FirmVer), "V6.00");
    // A field left empty shows an empty box.
    EXPECT_EQ(w.boxText(B::AreaCode), "");
}

TEST(RadioInfoWindowTest, TextsInBothLanguages) {
    qtApp();
    struct Case {
        Lang lang;
        const char* caption;
        const char* frame;
        const char* close;
        std::vector<const char*> labels;
    };
    // The English list has 15 labels and the Chinese one 14. Each label is only checked to be
    // among the shown texts, not their order or count.
    const Case cases[] = {
        {Lang::English,
         "Embedded Message",
         "Dealer Information",
         "&Close",
         {"Radio Type", "Frequency", "Version", "Area Code", "Serial Number", "Producted Date",
          "Maintained Date", "Manufacture Code", "User Code", "Dealer Code", "Stock Date",
          "Sell Date", "Seller", "Maintained", "Description"}},
        {Lang::Chinese,
         "嵌入信息",
         "销售商信息",
         "关闭(&C)",
         {"机型", "频段", "固件版本", "销售区号", "序列号", "出厂日期", "维修日期", "生产批号",
          "客户代码", "经销商代码", "入库时间", "销售时间", "经手人", "维修原因"}},
    };
    for (const auto& c : cases) {
        AppState app;
        app.language.current = c.lang;
        RadioInfoWindow w(app);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.dealerFrame()->title(), QString::fromUtf8(c.frame));
        EXPECT_EQ(w.closeButton()->text(), QString::fromUtf8(c.close));
        QStringList shown;
        for (const QLabel* l : w.findChildren<QLabel*>()) shown << l->text();
        // Presence is checked with contains, so labels the window adds beyond these don't fail the
        // test.
        for (const char* label : c.labels)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(label))) << label;
    }
}

}  // namespace
}  // namespace hb
