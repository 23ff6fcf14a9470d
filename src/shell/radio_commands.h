#pragma once
// The commands of the main window that talk to the radio. The main window calls them from its
// Program menu, its toolbar, Edit > Embedded Message and the tree; the link side of the
// desktop program implements them (transfers with the progress window, the port dialog).
namespace hb {

class RadioCommands {
  public:
    virtual ~RadioCommands() = default;
    // Program > Read from Radio, toolbar "ReadRadio".
    virtual void readFromRadio() = 0;
    // Program > Write to Radio, toolbar "WriteRadio".
    virtual void writeToRadio() = 0;
    // Program > Program Several Radios: the window that writes the document to radio after
    // radio.
    virtual void programSeveralRadios() = 0;
    // Edit > Embedded Message and tree node "N9": reads the radio information and shows it.
    virtual void readRadioInfo() = 0;
    // Setup > Communication Port, toolbar "CommSet": the modal port dialog.
    virtual void showPortDialog() = 0;
};

}  // namespace hb
