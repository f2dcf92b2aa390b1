/*
 * Passes a file question to the installed dialogs; none installed reads as a cancel.
 */
#include "platform/IFileDialogs.h"

#include "platform/Services.h"

namespace plat {

std::string AskFile(FileKind kind, bool save, const std::string& name)
{
    IFileDialogs* files = Get().files;
    return files ? files->Ask(kind, save, name) : std::string();
}

}  // namespace plat
