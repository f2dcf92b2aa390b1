#pragma once
#include <string>

#include "platform/IMessageBoxes.h"

// What a message box is about: its title names it ("Writing the Radio - Quorvex"), so a
// dealer who meets the box among other windows knows what asks. Each is a line of the
// overlay entry "GI_Sys_BoxTitle", in this order.
enum class BoxAbout {
    Program,        // the program itself: its credits, an unexpected fault
    File,           // clone files: opening, saving, the save question
    Radio,          // reading a radio, its information, the link
    Write,          // writing a radio and its safety steps
    Channels,       // memory channels and banks: rows inserted, deleted, pasted
    ChannelTable,   // channel tables exported and imported
    SettingsText,   // settings as text
    Help,           // the help pages
    Maker,          // maker settings and adjustment
    Language,       // the interface language
    Backups,        // the backups of radios
    SerialPort,     // the serial port and passwords of the options
    Paste,          // what the clipboard gave
    SeveralRadios,  // writing several radios at once
    ModelType,      // the model type of the document
    Record,         // the programming record and restoring a radio from its backup
    Station,        // programming radios as they are plugged in
    Printing,       // printing and the print preview
};

// Message boxes whose text is an overlay entry: the whole entry of the key from the main
// overlay, lines joined with line breaks, titled with what they are about.
plat::BoxResult OverlayBox(BoxAbout about, const std::string& key, plat::BoxIcon icon,
                           plat::BoxButtons buttons);
// The same with a text already composed (for messages with inserted values).
plat::BoxResult OverlayTextBox(BoxAbout about, const std::string& text, plat::BoxIcon icon,
                               plat::BoxButtons buttons);
// Warning box with OK and Cancel; true on OK.
bool ConfirmBox(BoxAbout about, const std::string& key);
// The program's title: line 0 of "GI_Sys_AppTitle".
std::string AppTitle();
// The title of a box about a subject, from the overlay.
std::string BoxTitle(BoxAbout about);
