/*
 * Answers each box in order of precedence: the queued script first, then the standing AnswerAll
 * value, and only then a test failure with a default answer.
 */
#include "support/TestMessageBoxes.h"

#include <gtest/gtest.h>

namespace qvtest {

plat::BoxResult TestMessageBoxes::Show(const std::string& caption, const std::string& text,
                                       plat::BoxIcon icon, plat::BoxButtons buttons)
{
    m_seen.push_back({caption, text, icon, buttons});
    if (onShow)
        onShow(m_seen.back());
    if (!m_script.empty()) {
        const plat::BoxResult r = m_script.front();
        m_script.pop_front();
        return r;
    }
    if (m_standing) {
        return *m_standing;
    }
    ADD_FAILURE() << "a message box the test did not script: \"" << caption << "\": \"" << text
                  << "\"";
    // The default is Yes for the Yes/No button sets and Ok for the others; YesNoCancel, for
    // example, gets Yes.
    const bool yesNo =
        buttons == plat::BoxButtons::YesNo || buttons == plat::BoxButtons::YesNoCancel;
    return yesNo ? plat::BoxResult::Yes : plat::BoxResult::Ok;
}

}  // namespace qvtest
