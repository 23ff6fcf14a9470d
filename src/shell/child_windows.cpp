#include "shell/child_windows.h"

#include "editors/channel_table_window.h"
#include "editors/local_info_window.h"
#include "editors/option_features_window.h"
#include "shell/main_window.h"

namespace hb {

void registerEditorWindows(MainWindow& window) {
    window.registerChildWindow(child::kChannelTable, [](MainWindow& main) {
        auto* table = new ChannelTableWindow(main.app(), main.prompter());
        // A band change builds the new document once the table's own event is over.
        table->setNewDocumentHandler([&main] { main.LoadNewDoc_(); });
        return table;
    });
    window.registerChildWindow(child::kOptFeatures, [](MainWindow& main) {
        auto* options = new FrmOptFeatures(main.app());
        options->onSwitchColumnsChanged = [&main](bool visible) {
            auto* table = qobject_cast<ChannelTableWindow*>(main.childWindow(child::kChannelTable));
            if (table && table->isWindowActive()) table->setSwitchColumnsVisible(visible);
        };
        return options;
    });
    window.registerChildWindow(child::kLocalInfo,
                               [](MainWindow& main) { return new LocalInfoWindow(main.app()); });
}

void commitEditorEdits(MainWindow& window) {
    if (auto* table = qobject_cast<ChannelTableWindow*>(window.childWindow(child::kChannelTable)))
        table->commitPendingEdit();
    if (auto* local = qobject_cast<LocalInfoWindow*>(window.childWindow(child::kLocalInfo)))
        local->commitEdits();
}

}  // namespace hb
