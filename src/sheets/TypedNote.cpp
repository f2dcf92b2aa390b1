#include "sheets/TypedNote.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/DecimalMark.h"

namespace typed {

namespace {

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

// Fills each "%s" or "%d" of text in turn with the next value.
std::string FillIn(const std::string& text, const std::vector<std::string>& values)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd') &&
            next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool ReadNumber(const std::string& text, double* value)
{
    const std::string t = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    double v = 0;
    double scale = 0;
    bool digits = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                v = v * 10 + (c - '0');
            } else {
                v += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    *value = negative ? -v : v;
    return true;
}

std::string DecimalPoint(const std::string& text)
{
    return txt::DecimalCommaAsPoint(text);
}

std::string DecimalPointFor(const std::string& text, const std::string& shownBefore)
{
    // One reading for the sheet and every import that types into cells.
    return txt::DecimalCommaForCell(text, shownBefore);
}

Outcome Judge(const std::string& typedText, const std::string& before, const std::string& after,
              const std::string& same)
{
    const std::string t = Upper(Trim(typedText));
    std::string shown = Upper(Trim(after));
    if (shown == "<-" && !same.empty())
        shown = Upper(Trim(same));
    if (t.empty())
        return Outcome::Taken;
    if (t == shown)
        return Outcome::Taken;
    // A digital code written with its "D" ("D023N") or without it is the same code.
    if ((t.size() == shown.size() + 1 && t[0] == 'D' && t.compare(1, shown.size(), shown) == 0) ||
        (shown.size() == t.size() + 1 && shown[0] == 'D' && shown.compare(1, t.size(), t) == 0))
        return Outcome::Taken;
    double a = 0;
    double b = 0;
    const bool typedNumber = ReadNumber(t, &a);
    // The shown number may carry a unit ("90.000 S").
    std::string shownNumber = shown;
    const size_t space = shown.rfind(' ');
    if (space != std::string::npos &&
        std::all_of(shown.begin() + static_cast<std::ptrdiff_t>(space) + 1, shown.end(),
                    [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }))
        shownNumber = shown.substr(0, space);
    if (typedNumber && ReadNumber(shownNumber, &b) &&
        std::fabs(a - b) < 1e-9 * std::max(1.0, std::fabs(a)))
        return Outcome::Taken;
    // A choice typed by its number ("2" for "Code 2").
    if (typedNumber) {
        std::string token;
        for (size_t i = 0; i <= shown.size(); ++i) {
            const char ch = i < shown.size() ? shown[i] : ' ';
            if (ch == ' ' || ch == '-' || ch == '/') {
                double v = 0;
                if (!token.empty() && token != shown && ReadNumber(token, &v) && v == a)
                    return Outcome::Taken;
                token.clear();
            } else {
                token += ch;
            }
        }
    }
    // A choice or code typed by its first letters ("lo" for "Low").
    if (!typedNumber && !shown.empty() && shown.compare(0, t.size(), t) == 0)
        return Outcome::Taken;
    if (!shown.empty() && shown.size() < t.size() && t.compare(0, shown.size(), shown) == 0)
        return Outcome::Cut;
    // A number that left the cell as it was, but close to what it shows, was taken and
    // rounded to it ("90.5" on a timer of whole seconds that shows 90); a number far from it
    // was refused.
    if (Trim(after) == Trim(before)) {
        double shownValue = 0;
        if (typedNumber && ReadNumber(shownNumber, &shownValue) &&
            std::fabs(a - shownValue) <= std::max(1.0, std::fabs(a) * 0.01))
            return Outcome::Changed;
        return Outcome::Refused;
    }
    // A nearest value is a number for a number; anything else was read as another value
    // ("100" as a code, "lo" as a choice that does not begin so).
    double shownValue = 0;
    if (typedNumber && ReadNumber(shownNumber, &shownValue))
        return Outcome::Changed;
    return Outcome::Stored;
}

std::string Note(Outcome outcome, const std::string& caption, const std::string& typedText,
                 const std::string& after, const std::string& refused,
                 const std::string& refusedEmpty, const std::string& cut,
                 const std::string& changed, const std::string& stored)
{
    const std::string shown = Trim(after);
    switch (outcome) {
        case Outcome::Taken:
            return {};
        case Outcome::Refused:
            return shown.empty() ? FillIn(refusedEmpty, {caption, Trim(typedText)})
                                 : FillIn(refused, {caption, Trim(typedText), shown});
        case Outcome::Cut:
            return FillIn(cut, {caption, shown});
        case Outcome::Changed:
            return FillIn(changed, {caption, Trim(typedText), shown});
        case Outcome::Stored:
            return FillIn(stored.empty() ? changed : stored, {caption, Trim(typedText), shown});
    }
    return {};
}

}  // namespace typed
