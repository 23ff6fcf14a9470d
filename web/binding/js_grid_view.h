#pragma once
// The channel grid's view in the page: every call paints through the JavaScript object the page
// registered, with the same method names as ChannelGridView.
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "data/channel_grid.h"

namespace hb::web {

class JsGridView : public ChannelGridView {
  public:
    explicit JsGridView(emscripten::val view) : view_(std::move(view)) {}

    int topRow() const override { return view_.call<int>("topRow"); }
    std::string textEditorText() const override {
        return view_.call<std::string>("textEditorText");
    }
    int listEditorIndex(int col) const override { return view_.call<int>("listEditorIndex", col); }
    void showCursor(int row, int col) override { view_.call<void>("showCursor", row, col); }
    void showCell(int row, int col, const std::string& text) override {
        view_.call<void>("showCell", row, col, text);
    }
    void openTextEditor(int row, int col, const std::string& text) override {
        view_.call<void>("openTextEditor", row, col, text);
    }
    void openListEditor(int row, int col, int index) override {
        view_.call<void>("openListEditor", row, col, index);
    }
    void clearTextEditor() override { view_.call<void>("clearTextEditor"); }
    void hideTextEditor() override { view_.call<void>("hideTextEditor"); }
    void hideListEditor(int col) override { view_.call<void>("hideListEditor", col); }
    void focusTextEditor() override { view_.call<void>("focusTextEditor"); }
    void focusListEditor(int col) override { view_.call<void>("focusListEditor", col); }
    void startFocusTimer() override { view_.call<void>("startFocusTimer"); }
    void stopFocusTimer() override { view_.call<void>("stopFocusTimer"); }
    void startScrollHold() override { view_.call<void>("startScrollHold"); }
    void showCaption(const std::string& caption) override {
        view_.call<void>("showCaption", caption);
    }
    void showSwitchColumns(bool shown) override { view_.call<void>("showSwitchColumns", shown); }
    void showEmergencyLists(const EmergencyLists& lists) override {
        emscripten::val groups = emscripten::val::array();
        for (const std::vector<int>& list : lists) {
            emscripten::val numbers = emscripten::val::array();
            for (int chNo : list) numbers.call<void>("push", chNo);
            groups.call<void>("push", numbers);
        }
        view_.call<void>("showEmergencyLists", groups);
    }
    void showEmergencyChoice(int group, int index) override {
        view_.call<void>("showEmergencyChoice", group, index);
    }
    void showEmergencyGroup(int group) override {
        view_.call<void>("showEmergencyGroup", group);
    }
    void showGroup(int group) override { view_.call<void>("showGroup", group); }
    void showRowSelection(const std::vector<int>& rows) override {
        emscripten::val chosen = emscripten::val::array();
        for (int row : rows) chosen.call<void>("push", row);
        view_.call<void>("showRowSelection", chosen);
    }
    void focusGrid() override { view_.call<void>("focusGrid"); }
    std::string clipboardText() const override { return view_.call<std::string>("clipboardText"); }
    void setClipboardText(const std::string& text) override {
        view_.call<void>("setClipboardText", text);
    }

  private:
    emscripten::val view_;
};

}  // namespace hb::web
