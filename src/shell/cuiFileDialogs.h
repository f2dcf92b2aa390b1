#pragma once
#include <functional>
#include <string>

#include "platform/IFileDialogs.h"

class QWidget;

// The window's file dialogs: clone files, channel tables and settings texts, each with the
// overlay's title and filter, opening in the folder the program works in.
class cuiFileDialogs : public plat::IFileDialogs {
public:
    // parent: the window the dialogs belong to; folder: where they open.
    cuiFileDialogs(std::function<QWidget*()> parent, std::function<std::string()> folder);
    std::string Ask(plat::FileKind kind, bool save, const std::string& name) override;

private:
    std::function<QWidget*()> m_parent;
    std::function<std::string()> m_folder;
};
