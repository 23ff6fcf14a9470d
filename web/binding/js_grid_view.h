#pragma once
// The channel grid's view in the page: every call paints through the JavaScript object the page
// registered, with the same method names as ChannelGridView and RowCommandView.
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/channel_grid.h"
#include "data/channel_row_commands.h"

namespace hb::web {

class JsGridView : public ChannelGridView, public RowCommandView {
  public:
    explicit JsGridView(emscripten::val view) : view_(std::move(view)) {}

    // Cells are painted in one call per batch (a group switch paints 660 of them): the cells
    // waiting go to the page before anything else the model asks, and when a command ends.
    void flush() const {
        if (pendingCells_.empty()) return;
        view_.call<void>("showCells", pendingCells_);
        pendingCells_.clear();
    }

    int topRow() const override {
        flush();
        return view_.call<int>("topRow");
    }
    std::string textEditorText() const override {
        flush();
        return view_.call<std::string>("textEditorText");
    }
    int listEditorIndex(int col) const override {
        flush();
        return view_.call<int>("listEditorIndex", col);
    }
    void showCursor(int row, int col) override {
        flush();
        view_.call<void>("showCursor", row, col);
    }
    // "row TAB col TAB text" lines; cell texts hold neither tabs nor line breaks.
    void showCell(int row, int col, const std::string& text) override {
        pendingCells_ += std::to_string(row) + '\t' + std::to_string(col) + '\t' + text + '\n';
    }
    void openTextEditor(int row, int col, const std::string& text) override {
        flush();
        view_.call<void>("openTextEditor", row, col, text);
    }
    void openListEditor(int row, int col, int index) override {
        flush();
        view_.call<void>("openListEditor", row, col, index);
    }
    void clearTextEditor() override {
        flush();
        view_.call<void>("clearTextEditor");
    }
    void hideTextEditor() override {
        flush();
        view_.call<void>("hideTextEditor");
    }
    void hideListEditor(int col) override {
        flush();
        view_.call<void>("hideListEditor", col);
    }
    void focusTextEditor() override {
        flush();
        view_.call<void>("focusTextEditor");
    }
    void focusListEditor(int col) override {
        flush();
        view_.call<void>("focusListEditor", col);
    }
    void startFocusTimer() override {
        flush();
        view_.call<void>("startFocusTimer");
    }
    void stopFocusTimer() override {
        flush();
        view_.call<void>("stopFocusTimer");
    }
    void startScrollHold() override {
        flush();
        view_.call<void>("startScrollHold");
    }
    void showCaption(const std::string& caption) override {
        flush();
        view_.call<void>("showCaption", caption);
    }
    void announce(const std::string& text) override {
        flush();
        view_.call<void>("announce", text);
    }
    void showSwitchColumns(bool shown) override {
        flush();
        view_.call<void>("showSwitchColumns", shown);
    }
    void showEmergencyLists(const EmergencyLists& lists) override {
        flush();
        emscripten::val groups = emscripten::val::array();
        for (const std::vector<int>& list : lists) {
            emscripten::val numbers = emscripten::val::array();
            for (int chNo : list) numbers.call<void>("push", chNo);
            groups.call<void>("push", numbers);
        }
        view_.call<void>("showEmergencyLists", groups);
    }
    void showEmergencyChoice(int group, int index) override {
        flush();
        view_.call<void>("showEmergencyChoice", group, index);
    }
    void showEmergencyGroup(int group) override {
        flush();
        view_.call<void>("showEmergencyGroup", group);
    }
    void showGroup(int group) override {
        flush();
        view_.call<void>("showGroup", group);
    }
    void showBand(std::string_view bandText) override {
        flush();
        view_.call<void>("showBand", std::string(bandText));
    }
    void showRowSelection(const std::vector<int>& rows) override {
        flush();
        emscripten::val chosen = emscripten::val::array();
        for (int row : rows) chosen.call<void>("push", row);
        view_.call<void>("showRowSelection", chosen);
    }
    void focusGrid() override {
        flush();
        view_.call<void>("focusGrid");
    }
    std::string clipboardText() const override {
        flush();
        return view_.call<std::string>("clipboardText");
    }
    void setClipboardText(const std::string& text) override {
        flush();
        view_.call<void>("setClipboardText", text);
    }
    // The page asks for the fill in its own dialog and then fills (grid.fill): the row
    // commands never ask here.
    std::optional<FillRequest> askFill(const FillRequest&) override { return std::nullopt; }

  private:
    emscripten::val view_;
    mutable std::string pendingCells_;
};

}  // namespace hb::web
