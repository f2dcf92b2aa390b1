#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/IFileDialogs.h"

namespace qvtest {

// File dialogs as a test scripts them: each call is kept, and answered by `answer`; a dialog
// nobody scripted fails the test and is cancelled.
class TestFileDialogs : public plat::IFileDialogs {
public:
    struct Call {
        plat::FileKind kind;
        bool save;
        std::string name;
    };
    std::string Ask(plat::FileKind kind, bool save, const std::string& name) override;
    std::function<std::string(plat::FileKind kind, bool save, const std::string& name)> answer;
    std::vector<Call> calls;
};

}  // namespace qvtest
