#pragma once
// The channel table's row commands as the user reaches them: the context menu of the row
// numbers, their keys in the channel table, and the main window's Edit menu, all made from this
// one table.
#include <QKeySequence>
#include <array>

#include "data/channel_row_commands.h"
#include "lang/edit_texts.h"

namespace hb {

struct RowCommandInfo {
    RowCommand command;
    // The name of its item in the main window's Edit menu.
    const char* menuItem;
    const Text& caption;
    QKeySequence key;
    // A separator goes before it.
    bool startsGroup = false;
};

inline const std::array<RowCommandInfo, 9>& rowCommands() {
    static const std::array<RowCommandInfo, 9> commands{{
        {RowCommand::Cut, "mnuEditCutRows", edit::CutRows, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {RowCommand::Copy, "mnuEditCopyRows", edit::CopyRows, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {RowCommand::Paste, "mnuEditPasteRows", edit::PasteRows,
         QKeySequence(Qt::CTRL | Qt::Key_V)},
        {RowCommand::Delete, "mnuEditDeleteRows", edit::DeleteRows, QKeySequence(Qt::Key_Delete)},
        {RowCommand::Insert, "mnuEditInsertRow", edit::InsertRow, QKeySequence(Qt::Key_Insert),
         true},
        {RowCommand::MoveUp, "mnuEditMoveRowsUp", edit::MoveRowsUp,
         QKeySequence(Qt::ALT | Qt::Key_Up)},
        {RowCommand::MoveDown, "mnuEditMoveRowsDown", edit::MoveRowsDown,
         QKeySequence(Qt::ALT | Qt::Key_Down)},
        {RowCommand::Sort, "mnuEditSortByRx", edit::SortByRx, QKeySequence(), true},
        {RowCommand::Fill, "mnuEditFill", edit::FillGroup, QKeySequence()},
    }};
    return commands;
}

}  // namespace hb
