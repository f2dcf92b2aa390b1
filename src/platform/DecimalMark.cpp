#include "platform/DecimalMark.h"

namespace txt {

namespace {

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// Sign, digits, one mark, digits: the mark at `at` with a digit on both sides.
bool PlainNumber(const std::string& text, char mark, size_t* at)
{
    size_t a = text.find_first_not_of(' ');
    size_t b = text.find_last_not_of(' ');
    if (a == std::string::npos)
        return false;
    if (text[a] == '-' || text[a] == '+')
        ++a;
    size_t found = std::string::npos;
    for (size_t i = a; i <= b; ++i) {
        if (text[i] == mark && found == std::string::npos)
            found = i;
        else if (!Digit(text[i]))
            return false;
    }
    if (found == std::string::npos || found == a || found == b)
        return false;
    *at = found;
    return true;
}

}  // namespace

std::string DecimalCommaAsPoint(const std::string& text)
{
    size_t at = 0;
    if (!PlainNumber(text, ',', &at))
        return text;
    std::string out = text;
    out[at] = '.';
    return out;
}

std::string PointAsDecimalComma(const std::string& text)
{
    size_t at = 0;
    if (!PlainNumber(text, '.', &at))
        return text;
    std::string out = text;
    out[at] = ',';
    return out;
}

}  // namespace txt
