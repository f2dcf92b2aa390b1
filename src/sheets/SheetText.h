#pragma once
#include <QString>
#include <string>
#include <vector>

#include "common/indEnviron.h"
#include "platform/qt/QtServices.h"

// Text helpers that the sheet's building, painting and column widths share.
namespace sht {

// Cell texts are converted on every paint: plain ASCII is the same in every code page and
// needs no converter.
inline QString CellText(const std::string& text)
{
    for (const char ch : text)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return plat::ToQt(text);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

inline int FontSizePercentage()
{
    return g_Environ ? g_Environ->fontSizePercentage : 100;
}

}  // namespace sht
