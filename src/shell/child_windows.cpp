/*
 * Registers the factories of the channel table, optional-features and local-information windows
 * with the main window, and acts on whichever of them are open. Each helper looks a child up by
 * its key and qobject_casts it; a window that is not open, or is of another type, comes back null
 * and is skipped. commitEditorEdits stores pending values, reloadEditors redraws from the record,
 * and showEditPlace reloads first and then opens or raises the window that holds a changed value
 * and moves the focus there.
 */
#include "shell/child_windows.h"

#include <QLineEdit>
#include <QMdiSubWindow>

#include "editors/channel_table_window.h"
#include "editors/local_info_window.h"
#include "editors/option_features_window.h"
#include "editors/undo_history.h"
#include "shell/main_window.h"

namespace hb {

void registerEditorWindows(MainWindow& window) {
    window.registerChildWindow(child::kChannelTable, [](MainWindow& main) {
        // The handlers below capture main by reference, so they rely on the main window outliving
        // each window they are given to.
        auto* table = new ChannelTableWindow(main.app(), main.prompter(), main.history());
        // A band change builds the new document once the table's own event is over.
        table->setNewDocumentHandler(
            [&main](const EditCapture& before) { main.LoadNewDoc_(before); });
        return table;
    });
    window.registerChildWindow(child::kOptFeatures, [](MainWindow& main) {
        auto* options = new FrmOptFeatures(main.app(), main.history());
        // The switch columns change only in a channel table that is open and active; otherwise the
        // new setting is not passed on from here.
        options->onSwitchColumnsChanged = [&main](bool visible) {
            auto* table = qobject_cast<ChannelTableWindow*>(main.childWindow(child::kChannelTable));
            if (table && table->isWindowActive()) table->setSwitchColumnsVisible(visible);
        };
        return options;
    });
    window.registerChildWindow(child::kLocalInfo, [](MainWindow& main) {
        return new LocalInfoWindow(main.app(), main.history());
    });
}

void commitEditorEdits(MainWindow& window) {
    if (auto* table = qobject_cast<ChannelTableWindow*>(window.childWindow(child::kChannelTable)))
        table->commitPendingEdit();
    if (auto* local = qobject_cast<LocalInfoWindow*>(window.childWindow(child::kLocalInfo)))
        local->commitEdits();
}

}  // namespace hb

namespace hb {

void reloadEditors(MainWindow& window) {
    if (auto* table = qobject_cast<ChannelTableWindow*>(window.childWindow(child::kChannelTable)))
        table->model().SetEditNoVisable();
    if (auto* options = qobject_cast<FrmOptFeatures*>(window.childWindow(child::kOptFeatures)))
        options->ReShowData();
    if (auto* local = qobject_cast<LocalInfoWindow*>(window.childWindow(child::kLocalInfo)))
        local->reload();
}

void showEditPlace(MainWindow& window, const EditPlace& place) {
    // Reloading comes before the window is raised and focused, because the focus move is what
    // would store a stale editor value.
    reloadEditors(window);
    switch (place.window) {
        case EditPlace::Window::Channels:
            if (auto* sub = window.showChildWindow(child::kChannelTable))
                if (auto* table = qobject_cast<ChannelTableWindow*>(sub->widget()))
                    table->model().showPlace(place);
            break;
        case EditPlace::Window::Options:
            if (auto* sub = window.showChildWindow(child::kOptFeatures))
                if (auto* options = qobject_cast<FrmOptFeatures*>(sub->widget()))
                    options->focusControl(place.control);
            break;
        case EditPlace::Window::LocalInfo:
            if (auto* sub = window.showChildWindow(child::kLocalInfo))
                if (auto* local = qobject_cast<LocalInfoWindow*>(sub->widget()))
                    local->lineBox(place.control == 1 ? 1 : 0)->setFocus();
            break;
        case EditPlace::Window::Document:
            // Another configuration, perhaps of another band: the windows open again on it, as
            // after File > New.
            window.closeChildWindows();
            window.refreshMainTexts();
            window.showChannelTable();
            window.cascade();
            break;
    }
}

}  // namespace hb
