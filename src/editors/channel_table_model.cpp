/*
 * Presents the channel grid model to Qt views. ChannelTableModel reads every text and the
 * chosen-row state from the ChannelGrid on each data call and keeps no copy. The owner must
 * therefore call cellChanged, chosenRowsChanged or languageChanged after changing the grid, or the
 * views will not repaint. CursorSelection rebuilds the selection from the current index and the
 * grid's chosen rows on every select call and ignores the range asked for. CursorOnlyLook and its
 * private style keep that selection from being painted on any cell but the current one.
 */
#include "editors/channel_table_model.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QColor>
#include <QPalette>
#include <QProxyStyle>
#include <QWidget>

#include "lang/channel_texts.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

// How strongly the cells of a chosen row show the highlight colour.
constexpr int kChosenCellAlpha = 60;

}  // namespace

ChannelTableModel::ChannelTableModel(const AppState& app, const ChannelGrid& grid,
                                     const QWidget& look, QObject* parent)
    : QAbstractTableModel(parent), app_(app), grid_(grid), look_(look) {}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kChRows;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kChColumns;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Qt rows start at 0, while grid rows are channel numbers starting at 1, so Qt row 4 reads
    // grid row 5.
    const int row = index.row() + 1;
    const int col = index.column();
    const bool fixed = col == ColChNo;
    const bool chosen = grid_.isRowChosen(row);
    const QPalette& colours = look_.palette();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return qtText(grid_.cell(row, col));
        case Qt::AccessibleDescriptionRole: {
            const QString value = qtText(grid_.cell(row, col));
            // An empty cell's description is only its place, so no trailing comma is read out.
            return value.isEmpty() ? cellPlace(row, col)
                                   : cellPlace(row, col) + QStringLiteral(", ") + value;
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        case Qt::BackgroundRole:
            // The number column gets solid button or highlight brushes. Other cells of a chosen
            // row get the highlight at alpha 60 of 255 so their text stays readable, and unchosen
            // cells return nothing so the view's default applies.
            if (fixed) return colours.brush(chosen ? QPalette::Highlight : QPalette::Button);
            if (chosen) {
                QColor marked = colours.color(QPalette::Highlight);
                marked.setAlpha(kChosenCellAlpha);
                return QBrush(marked);
            }
            return {};
        case Qt::ForegroundRole:
            if (fixed)
                return colours.brush(chosen ? QPalette::HighlightedText : QPalette::ButtonText);
            return {};
        default:
            return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    // Row sections start at 0, so section 0 is headed 1.
    if (orientation == Qt::Vertical) return section + 1;
    // Keeps a section out of range from indexing kHeaders.
    if (section < 0 || section >= kChColumns) return {};
    return qtText(channel::kHeaders[static_cast<std::size_t>(section)], app_.lang());
}

QString ChannelTableModel::cellPlace(int row, int col) const {
    return qtText(hb::cellPlace(row, col, app_.lang()));
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    // With no flags, the number column can be neither selected nor current; presses there are
    // handled by the window's viewport filter instead.
    if (!index.isValid() || index.column() == ColChNo) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ChannelTableModel::cellChanged(int row, int col) {
    const QModelIndex changed = cell(row, col);
    // Only the text roles are named, so views refresh the text and description without recomputing
    // colours.
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole});
}

void ChannelTableModel::chosenRowsChanged() {
    // Chosen rows can change anywhere, so the whole table is reported, but only for the colour
    // roles.
    emit dataChanged(index(0, 0), index(kChRows - 1, kChColumns - 1),
                     {Qt::BackgroundRole, Qt::ForegroundRole});
}

void ChannelTableModel::languageChanged() {
    // Headers and descriptions hold language-dependent texts; the display texts come from the grid
    // and are not reported again here.
    emit headerDataChanged(Qt::Horizontal, 0, kChColumns - 1);
    emit dataChanged(index(0, 0), index(kChRows - 1, kChColumns - 1),
                     {Qt::AccessibleDescriptionRole});
}

CursorSelection::CursorSelection(ChannelTableModel* model, const ChannelGrid& grid,
                                 QObject* parent)
    : QItemSelectionModel(model, parent), grid_(grid) {}

void CursorSelection::select(const QItemSelection&, SelectionFlags) {
    // Both arguments are ignored: each time, the selection is rebuilt from the current index and
    // the grid's chosen rows.
    QItemSelection wanted;
    const QModelIndex cursor = currentIndex();
    if (cursor.isValid()) wanted.select(cursor, cursor);
    const QAbstractItemModel* table = model();
    // Grid rows 1..60 map to Qt rows 0..59, and each chosen row is selected across all columns.
    for (int row = 1; row <= kChRows; ++row)
        if (grid_.isRowChosen(row))
            wanted.select(table->index(row - 1, 0), table->index(row - 1, kChColumns - 1));
    // Qt tells only the difference to the views, and through them to screen readers.
    QItemSelectionModel::select(wanted, ClearAndSelect);
}

void CursorSelection::chosenRowsChanged() {
    // An empty request is enough, since select rebuilds the selection from the grid anyway.
    select(QItemSelection(), ClearAndSelect);
}

namespace {

// A table view fills the panel of each selected cell in the highlight before its delegate
// paints the cell; here the delegate alone decides what looks selected.
class NoSelectedPanel : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Only item-view row panels are changed; every other primitive is drawn as the base style
        // draws it.
        if (const auto* cell = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            cell != nullptr && element == PE_PanelItemViewRow) {
            QStyleOptionViewItem unselected = *cell;
            // The selected flag is cleared on a copy, so the base style paints an unselected panel
            // and the caller's option stays unchanged.
            unselected.state &= ~State_Selected;
            QProxyStyle::drawPrimitive(element, &unselected, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

CursorOnlyLook::CursorOnlyLook(QAbstractItemView* view) : QStyledItemDelegate(view) {
    // The same style as the view had, whichever the application uses.
    auto* style = new NoSelectedPanel(view->style()->name());
    // The new style wraps a fresh instance of the style named by the view. It has the view as its
    // parent, so it is deleted with the view.
    style->setParent(view);
    view->setStyle(style);
}

void CursorOnlyLook::initStyleOption(QStyleOptionViewItem* option,
                                     const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
    // Cells other than the view's current index are drawn unselected even when the selection holds
    // them, so chosen rows show only the BackgroundRole marks from the model.
    if (view != nullptr && index != view->currentIndex()) option->state &= ~QStyle::State_Selected;
}

void CursorSelection::select(const QModelIndex&, SelectionFlags command) {
    // Sends index-based requests through the same rebuild; the command is passed on but has no
    // effect there.
    select(QItemSelection(), command);
}

}  // namespace hb
