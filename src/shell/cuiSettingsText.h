#pragma once
#include <functional>
#include <string>

class QWidget;
class indRulesHost;

// The File menu's settings texts: every setting of the image written to a text file, one a
// line, and such a file typed back into the settings (all or nothing, problems listed by
// line).
class cuiSettingsText {
public:
    // Asks for the text's file name (save: for writing); empty when cancelled. Tests replace
    // it.
    static std::function<std::string(QWidget* parent, bool save)> dialog;
    // Where the dialog starts (the documents folder, or the folder last used) and the file
    // name a save proposes (after the document's); the window sets them before each command.
    static std::string startFolder;
    static std::string proposedName;

    // 0 when written (and confirmed with where and how many); -1 when cancelled; 1 when the
    // file could not be written.
    static int Export(indRulesHost& host, QWidget* parent);
    // 0 when imported; -1 when cancelled; 1 when the file could not be read or had problems.
    static int Import(indRulesHost& host, QWidget* parent);
};
