#pragma once
#include <string>

class cmcGTex;
class indDocument;

// The command line's settings texts and differences:
//   export-settings FILE SETTINGS.txt   every setting of FILE as text, one a line
//   import-settings FILE SETTINGS.txt   the text typed back into FILE, all or nothing
//   diff A B                            the settings in which two clone files differ
class CliSettings {
public:
    // A settings text that cannot be read or written, one with values the cells refuse.
    static constexpr int kTextFile = 21;
    static constexpr int kTextRefused = 22;
    // diff: the files differ; they cannot be compared.
    static constexpr int kDiffer = 1;
    static constexpr int kDiffTrouble = 2;

    static bool Handles(const std::string& command);
    // Runs the command on the two paths; returns the exit code.
    static int Run(const std::string& command, const std::string& first, const std::string& second,
                   bool json, indDocument& doc, cmcGTex& texts);
};
