#pragma once
// The channel grid as a Qt table: 60 rows (channel numbers) by 12 columns, whose texts the grid
// model keeps. The table paints what the model holds and says when a part of it changed; the
// selection model keeps the highlight on the model's cursor, whatever a click or drag asks.
#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

#include "data/app_state.h"
#include "data/channel_grid.h"

class QAbstractItemView;
class QWidget;

namespace hb {

class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The colours of the fixed column and of chosen rows come from `look`'s palette.
    ChannelTableModel(const AppState& app, const ChannelGrid& grid, const QWidget& look,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display and accessible text, centred; as its description, the cell's place and value for
    // screen readers ("Channel 5, RX Frequency, 28.500000"); the channel-number column in button colours, a
    // chosen row marked.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Column headers in the current language; rows are named by their channel numbers.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The channel-number column is fixed: it never becomes the current cell.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Where a cell is, as screen readers say it: "Channel 5, RX Frequency".
    QString cellPlace(int row, int col) const;

    // The cell of a channel row (1..60) and column.
    QModelIndex cell(int row, int col) const { return index(row - 1, col); }

    void cellChanged(int row, int col);
    void chosenRowsChanged();
    void languageChanged();

  private:
    const AppState& app_;
    const ChannelGrid& grid_;
    const QWidget& look_;
};

// The grid's selection is the current cell and the rows chosen on the row numbers, nothing
// else: the view may ask to select what was clicked or dragged over, but the selection stays
// what the grid model says. Screen readers learn of chosen rows through it (the rows and their
// cells say they are selected, and a change is announced).
class CursorSelection : public QItemSelectionModel {
    Q_OBJECT

  public:
    CursorSelection(ChannelTableModel* model, const ChannelGrid& grid, QObject* parent);
    void select(const QItemSelection& selection, SelectionFlags command) override;
    void select(const QModelIndex& index, SelectionFlags command) override;
    // Takes the grid model's chosen rows again.
    void chosenRowsChanged();

  private:
    const ChannelGrid& grid_;
};

// Paints only the current cell as selected: chosen rows keep the marks the table model gives
// them, so the selection that tells screen readers of them changes nothing on screen. It gives
// the view a style that leaves the painting of selected cells to the delegate.
class CursorOnlyLook : public QStyledItemDelegate {
    Q_OBJECT

  public:
    explicit CursorOnlyLook(QAbstractItemView* view);

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace hb
