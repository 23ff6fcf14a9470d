// The channel table on a desktop with a large font: its fixed layout grows with the font, so no
// header, value or label is cut; at the usual font it stays exactly as laid out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <memory>

#include "editors/channel_table_model.h"
#include "editors/channel_table_window.h"
#include "gui/qt_app.h"
#include "gui/shell_fixture.h"
#include "platform/font_scale.h"
#include "shell/main_window.h"
#include "support/channel_fixture.h"
#include "support/scripted_prompter.h"

namespace hb {
namespace {

// Sets the application's font for one test and puts the old one back.
class AppFontGuard {
  public:
    // Starts from a copy of the current application font and changes only its point size, so the
    // family and style stay as the desktop set them; the destructor puts the copy back.
    explicit AppFontGuard(double points) : saved_(QApplication::font()) {
        QFont font = saved_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~AppFontGuard() { QApplication::setFont(saved_); }
    // Copying is deleted so the saved font is put back by exactly one guard.
    AppFontGuard(const AppFontGuard&) = delete;
    AppFontGuard& operator=(const AppFontGuard&) = delete;

  private:
    QFont saved_;
};

// Gives every group exactly one channel, the same test channel at 28500000, so row 0 has a value
// in each column whatever group is shown. Shows the window before returning so its layout has run
// before a test reads any geometry; the caller owns the window.
std::unique_ptr<ChannelTableWindow> openTable(AppState& app, testing::ScriptedPrompter& prompter,
                                              Lang lang) {
    app.language.current = lang;
    RadioData& data = app.doc.CurData;
    for (int g = 0; g < kGroups; ++g) {
        data.BandChCount[g] = 1;
        data.Ch[g][0] = testing::testChannel(1, "28500000");
    }
    data.Opt[SingleChgData] = 1;
    auto window = std::make_unique<ChannelTableWindow>(app, prompter);
    window->show();
    return window;
}

// At the layout's own font and at a smaller 6-point font the scale stays 1.0, so a small font
// never shrinks the layout. At 1.75 and 2.5 times the layout font the scale only has to fall in a
// band around that factor.
TEST(FontScale, GrowsOnlyWithAFontLargerThanTheLayoutsOwn) {
    testing::qtApp();
    struct Case {
        double points;
        double low;
        double high;
    };
    for (const Case& c : {Case{kLayoutFontPoints, 1.0, 1.0}, Case{6.0, 1.0, 1.0},
                          Case{kLayoutFontPoints * 1.75, 1.6, 1.9},
                          Case{kLayoutFontPoints * 2.5, 2.3, 2.7}}) {
        QFont font = QApplication::font();
        font.setPointSizeF(c.points);
        const double scale = fontScaleOf(font);
        EXPECT_GE(scale, c.low) << c.points;
        EXPECT_LE(scale, c.high) << c.points;
    }
    // scaledPixels leaves 20 as it is at scale 1.0 and also at 0.5, and 20 × 1.75 gives 35.
    EXPECT_EQ(scaledPixels(20, 1.0), 20);
    EXPECT_EQ(scaledPixels(20, 0.5), 20);
    EXPECT_EQ(scaledPixels(20, 1.75), 35);
}

// Pins the exact pixel layout at the usual font, so any change to the unscaled geometry shows up
// here.
TEST(ChannelTableFontScale, AtTheUsualFontTheLayoutIsAsDrawn) {
    testing::qtApp();
    const AppFontGuard font(kLayoutFontPoints);
    AppState app;
    testing::ScriptedPrompter prompter;
    const auto w = openTable(app, prompter, Lang::English);
    QTableView* grid = w->grid();
    EXPECT_EQ(w->size(), QSize(837, 633));
    EXPECT_EQ(grid->horizontalHeader()->height(), 34);
    EXPECT_EQ(grid->rowHeight(0), 20);
    // One width for each of the kChColumns columns, in column order.
    const std::array<int, kChColumns> widths{33, 80, 80, 67, 67, 67, 67, 67, 67, 67, 77, 77};
    for (int col = 0; col < kChColumns; ++col) EXPECT_EQ(grid->columnWidth(col), widths[col]);
    const int frame = 2 * grid->frameWidth();
    // Grid height is 25 rows of 20 pixels plus the 34-pixel header plus the frame on both sides:
    // 500 + 34 = 534, plus 2 × frameWidth.
    EXPECT_EQ(grid->geometry(), QRect(1, 38, 835, 25 * 20 + 34 + frame));
    // The Close button is 75 × 24, its right edge 75 pixels in from the grid's right edge and its
    // top 10 pixels below the grid's bottom.
    EXPECT_EQ(w->closeButton()->geometry(),
              QRect(grid->geometry().right() - 75, grid->geometry().bottom() + 10, 75, 24));
    EXPECT_EQ(w->groupSelector()->geometry(), QRect(48, 8, 50, 22));
    EXPECT_EQ(w->bandSelector()->geometry(), QRect(262, 8, 215, 22));
    EXPECT_EQ(w->emergencySelector(1)->geometry(), QRect(642, 8, 60, 22));
}

// Room that a header section or a cell keeps around its text.
int textMargins(const QWidget& widget, QStyle::PixelMetric metric) {
    // Doubled because the style's metric is the margin on one side, and the text has one on each
    // side.
    return 2 * widget.style()->pixelMetric(metric, nullptr, &widget);
}

// Runs the same checks at 1.75 times the layout font for both languages, since the header titles
// and labels differ in length between them.
TEST(ChannelTableFontScale, WithALargeFontNothingIsCutInEitherLanguage) {
    testing::qtApp();
    const AppFontGuard font(kLayoutFontPoints * 1.75);
    for (Lang lang : {Lang::English, Lang::Chinese}) {
        SCOPED_TRACE(lang == Lang::English ? "English" : "Chinese");
        AppState app;
        testing::ScriptedPrompter prompter;
        const auto w = openTable(app, prompter, lang);
        QTableView* grid = w->grid();
        QHeaderView* header = grid->horizontalHeader();
        const QFontMetrics headerText(header->font());
        const QFontMetrics cellText(grid->font());
        EXPECT_GE(grid->rowHeight(0), cellText.height());

        for (int col = 0; col < kChColumns; ++col) {
            const QString title = grid->model()->headerData(col, Qt::Horizontal).toString();
            // The width a title can use is the column width minus the header margin on both sides.
            const int room = grid->columnWidth(col) - textMargins(*header, QStyle::PM_HeaderMargin);
            // The title wrapped on its words as the header draws it: as wide as the section's
            // room at most, and as high as the header at most.
            const QRect wrapped = headerText.boundingRect(
                QRect(0, 0, room, 1000), Qt::AlignCenter | Qt::TextWordWrap, title);
            EXPECT_LE(wrapped.width(), room) << title.toStdString();
            EXPECT_LE(wrapped.height(), header->height()) << title.toStdString();

            QString value = grid->model()->index(0, col).data().toString();
            // For the receive and transmit columns the check measures the frequency written with a
            // decimal point and six decimals rather than the model's text for row 0.
            if (col == ColRx || col == ColTx) value = QStringLiteral("28.500000");
            // A value fits when its advance plus the focus frame margin on both sides is no wider
            // than its column.
            EXPECT_LE(cellText.horizontalAdvance(value) +
                          textMargins(*grid, QStyle::PM_FocusFrameHMargin),
                      grid->columnWidth(col))
                << value.toStdString();
        }
        // The sum of all column widths must fit in the viewport, so every column shows at once.
        int headerWidths = 0;
        for (int col = 0; col < kChColumns; ++col) headerWidths += grid->columnWidth(col);
        EXPECT_LE(headerWidths, grid->viewport()->width());

        // Each label whole, left of its own list and clear of every other list.
        const std::array<std::pair<QLabel*, QComboBox*>, 3> pairs{
            std::pair{w->groupLabel(), w->groupSelector()},
            std::pair{w->bandLabel(), w->bandSelector()},
            std::pair{w->emergencyLabel(1), w->emergencySelector(1)}};
        for (const auto& [label, list] : pairs) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            EXPECT_GE(label->x(), 0);
            EXPECT_LT(label->geometry().right(), list->x()) << label->text().toStdString();
            // The inner loop also pairs each label with its own list, which the earlier right-edge
            // check already keeps apart.
            for (const auto& [other, otherList] : pairs)
                EXPECT_FALSE(label->geometry().intersects(otherList->geometry()))
                    << label->text().toStdString();
            EXPECT_GE(list->height(), list->sizeHint().height());
            EXPECT_LE(list->geometry().right(), w->width());
        }
        // The band list is also checked for its full hinted width, on top of the height check
        // every list gets.
        EXPECT_GE(w->bandSelector()->width(), w->bandSelector()->sizeHint().width());
        QPushButton* close = w->closeButton();
        EXPECT_GE(close->width(), close->sizeHint().width());
        EXPECT_GE(close->height(), close->fontMetrics().height());
        EXPECT_LE(close->geometry().bottom(), w->height());
    }
}

// Checks only the root item and its direct children: the left edge of each item's place plus the
// advance of its text must lie within the viewport's width.
TEST(MainWindowFontScale, WithALargeFontTheTreeShowsItsItemsWhole) {
    testing::qtApp();
    const AppFontGuard font(kLayoutFontPoints * 1.75);
    for (Lang lang : {Lang::English, Lang::Chinese}) {
        shell_testing::ShellFixture f(lang);
        MainWindow& w = f.open();
        QTreeWidget* tree = w.tree();
        const QFontMetrics text(tree->font());
        QTreeWidgetItem* root = tree->topLevelItem(0);
        std::vector<QTreeWidgetItem*> items{root};
        for (int i = 0; i < root->childCount(); ++i) items.push_back(root->child(i));
        for (QTreeWidgetItem* item : items) {
            const QRect place = tree->visualItemRect(item);
            EXPECT_LE(place.left() + text.horizontalAdvance(item->text(0)),
                      tree->viewport()->width())
                << item->text(0).toStdString();
        }
    }
}

}  // namespace
}  // namespace hb
