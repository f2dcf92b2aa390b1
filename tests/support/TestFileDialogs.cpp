/*
 * Records every dialog request, then lets the test's answer callback choose the path; with no
 * callback the test fails and the empty string is returned.
 */
#include "support/TestFileDialogs.h"

#include <gtest/gtest.h>

namespace qvtest {

std::string TestFileDialogs::Ask(plat::FileKind kind, bool save, const std::string& name)
{
    // Recorded before answering, so an unscripted dialog still appears in calls.
    calls.push_back({kind, save, name});
    if (answer)
        return answer(kind, save, name);
    ADD_FAILURE() << "a file dialog the test did not script opened (" << (save ? "save" : "open")
                  << ", \"" << name << "\")";
    return std::string();
}

}  // namespace qvtest
