#pragma once
#include <string>

namespace qvtest {

// The one folder of a run's screenshots, named by the variable QV_SHOT_DIR (made when it is
// missing). Empty when the variable is unset: then no test saves a picture anywhere.
std::string ShotDir();
// The path of a picture in that folder; empty when there is no folder.
std::string ShotPath(const std::string& name);

}  // namespace qvtest
