#pragma once
#include <string>

namespace plat {

// The files the program asks the dealer for; each kind has its dialog's title and filter.
enum class FileKind { CloneFile, ChannelTable, SettingsText };

// File dialogs: the front end installs its own (the window's open and save dialogs); tests
// script the answers. Names are in the overlay's code page.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // A file of the kind to open (save false) or a name to save under, offering name (may
    // be empty). Empty when the dealer cancelled.
    virtual std::string Ask(FileKind kind, bool save, const std::string& name) = 0;
};

// Asks the installed file dialogs; empty (cancelled) when none is installed.
std::string AskFile(FileKind kind, bool save, const std::string& name = {});

}  // namespace plat
