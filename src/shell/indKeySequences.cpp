#include "shell/indKeySequences.h"

#include <cctype>

#include "platform/TextUtil.h"

namespace {

// The model type whose extended mode a key sequence starts, and that sequence.
constexpr int kExtendedModel = 3;
const char* const kExtendedKeys = "zunkelah";

// The credit sequence is put together only when needed.
std::string CreditKeys()
{
    return txt::Format("%s%s%s", "tavo", "crew", "42");
}

// Keeps the last n characters of a ring of typed keys.
void Keep(std::string& ring, char c, size_t n)
{
    ring.push_back(c);
    if (ring.size() > n)
        ring.erase(0, ring.size() - n);
}

}  // namespace

unsigned indKeySequences::Type(char c, const std::string& makerSequence, bool makerActive,
                               int modelType)
{
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!makerActive) {
        const int length = static_cast<int>(makerSequence.size());
        if (m_makerPos < length) {
            if (lower == makerSequence[static_cast<size_t>(m_makerPos)])
                ++m_makerPos;
            else
                m_makerPos = lower == makerSequence[0] ? 1 : 0;
        }
        if (m_makerPos >= length)
            return kMaker;
    }
    unsigned found = kNone;
    if (modelType == kExtendedModel) {
        Keep(m_typed8, lower, 8);
        if (m_typed8 == kExtendedKeys)
            found |= kExtended;
    }
    Keep(m_typed32, lower, 32);
    const std::string credit = CreditKeys();
    if (m_typed32.size() >= credit.size() &&
        m_typed32.compare(m_typed32.size() - credit.size(), credit.size(), credit) == 0) {
        m_typed32.clear();
        found |= kCredit;
    }
    return found;
}

std::string indKeySequences::CreditText()
{
    return txt::Format("%s %s %s.", "Quorvex", "was written by the", "Tavo radio software crew");
}
