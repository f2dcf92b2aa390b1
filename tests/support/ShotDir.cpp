/*
 * Reads QV_SHOT_DIR on each call and joins picture names onto it; an unset or empty variable gives
 * empty strings.
 */
#include "support/ShotDir.h"

#include <cstdlib>
#include <filesystem>

namespace qvtest {

std::string ShotDir()
{
    const char* dir = std::getenv("QV_SHOT_DIR");
    if (dir == nullptr || *dir == '\0')
        return {};
    std::error_code ec;
    // A failure to create the folder is dropped in ec, and the name is still returned.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string ShotPath(const std::string& name)
{
    const std::string dir = ShotDir();
    return dir.empty() ? std::string() : dir + "/" + name;
}

}  // namespace qvtest
