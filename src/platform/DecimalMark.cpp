#include "platform/DecimalMark.h"

#include <cctype>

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

bool Letter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::string Trim(const std::string& s)
{
    size_t a = 0;
    size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Whether a cell that shows this holds a number.
bool HoldsNumber(const std::string& shown)
{
    std::string t = Trim(shown);
    // A unit after the number ("2.500 s", "88.5 Hz") does not make it a text.
    while (!t.empty() && (Letter(t.back()) || t.back() == ' '))
        t.pop_back();
    const std::string word = Upper(Trim(shown));
    if (word == "<-" || word == "OFF")
        return true;
    // A cell that shows letters only is a text cell; one that shows nothing takes either.
    if (t.empty())
        return word.empty();
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i >= t.size())
        return false;
    int points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '.') {
            if (++points > 1)
                return false;
        } else if (!Digit(t[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string DecimalCommaForCell(const std::string& typed, const std::string& shownBefore)
{
    if (!HoldsNumber(shownBefore))
        return typed;
    // The number before a unit the dealer typed with it ("0,1 s").
    size_t end = typed.size();
    while (end > 0 && (Letter(typed[end - 1]) || typed[end - 1] == ' '))
        --end;
    if (end == typed.size())
        return DecimalCommaAsPoint(typed);
    const std::string unit = Trim(typed.substr(end));
    if (unit.empty() || end == 0)
        return DecimalCommaAsPoint(typed);
    return DecimalCommaAsPoint(typed.substr(0, end)) + typed.substr(end);
}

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
