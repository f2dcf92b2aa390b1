/*
 * Turns the work image's channels into a separated-values table and back, with columns described
 * by overlay texts for the host's model type. Export and Import both first call LoadColumns, which
 * builds the column list from the table's own lines and then from the channel sheet's layout, so
 * that captions follow the sheet. Export reads each cell through the rules. Import splits the
 * file, matches header captions to columns, and types each row's values into a scratch copy of the
 * host through indCellTypist. Problems are gathered rather than stopping at the first one. The
 * scratch is kept as one undoable change only when none was found. Converters given to
 * SetConverters translate text to and from the file's encoding.
 */
#include "exchange/indChannelCsv.h"

#include <map>
#include <memory>
#include <utility>

#include "cells/ChoiceCodec.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellIds.h"
#include "common/cmcEeprom.h"
#include "exchange/indCellTypist.h"
#include "exchange/indHeadlessHost.h"
#include "model/datCh.h"
#include "model/datChBanks.h"
#include "model/indUndoSource.h"
#include "overlay/cmcGTex.h"
#include "platform/DecimalMark.h"
#include "platform/TextUtil.h"
#include "rules/ToneCodec.h"
#include "rules/indActiveCell.h"
#include "rules/indRulesHost.h"

namespace {

// Indexed by the host's model type; LoadColumns falls back to the first name for a type outside 0
// to 3.
const char* const kTypeNames[] = {"Lmr", "Pmr", "PmrD", "DPmr446"};

std::string Trim(const std::string& s)
{
    // Only blanks and tabs are removed; line ends never reach here, since Split has already taken
    // them.
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A leading decimal number written without its insignificant zeros, and the rest of the
// text; false when the text does not begin with a number.
bool SplitNumber(const std::string& s, std::string& number, std::string& rest)
{
    // Examples: "+007.500 kHz" gives number "7.5" and rest "kHz"; "-0.00" gives "0", the sign
    // dropped when only zeros remain; "." alone is not a number.
    size_t i = 0;
    std::string sign;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        sign = s[i++] == '-' ? "-" : "";
    std::string whole, fraction;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        whole += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            fraction += s[i++];
    }
    if (whole.empty() && fraction.empty())
        return false;
    // When every digit is a zero, find_first_not_of gives npos and erase clears the whole run; for
    // the fraction, npos plus one wraps to 0 and clears it too.
    whole.erase(0, whole.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty() && fraction.empty())
        sign.clear();
    number = sign + (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction);
    rest = Trim(s.substr(i));
    return true;
}

bool Same(const std::string& in, std::string& out)
{
    // The default converter: the text passes unchanged and it never fails.
    out = in;
    return true;
}

cmcCellCapsule Capsule(cmcCellObj& cell, int32_t bank)
{
    cmcCellCapsule c;
    c.cell = &cell;
    c.bank = bank;
    return c;
}

std::string Shown(indActiveCell& rules, cmcCellObj& cell, int32_t bank)
{
    // The caller's cell is run directly, so its index must be set to the channel first, as Export
    // does.
    cmcCellCapsule c = Capsule(cell, bank);
    rules.Run(c, 0);
    return c.text;
}

// The caption of a sheet's header cell: the text after its attribute group, "\_" read as
// a blank.
std::string HeaderCaption(const std::string& piece)
{
    // Example: "{...}Rx\_Freq" gives "Rx Freq"; a '{' with no closing brace leaves an empty
    // caption.
    std::string t = piece;
    if (!t.empty() && t[0] == '{') {
        const size_t close = t.find('}');
        t = close == std::string::npos ? std::string() : t.substr(close + 1);
    }
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '_') {
            out += ' ';
            ++i;
        } else {
            out += t[i];
        }
    }
    return Trim(out);
}

std::vector<std::string> SplitAt(const std::string& text, char sep)
{
    // Empty pieces are kept, so "a||b" gives three pieces and an empty text gives one empty piece;
    // this keeps header pieces and body cells aligned by position.
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(sep, from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

}  // namespace

indChannelCsv::indChannelCsv(indRulesHost& host, cmcGTex& texts)
    : m_host(host), m_texts(texts), m_toFile(&Same), m_fromFile(&Same)
{
}

void indChannelCsv::SetConverters(Convert toFile, Convert fromFile)
{
    m_toFile = std::move(toFile);
    m_fromFile = std::move(fromFile);
}

std::string indChannelCsv::Line(int n)
{
    // The numbered lines of the overlay group "GI_Mess_Csv" hold the problem and count messages
    // used below.
    return m_texts.GetLine("GI_Mess_Csv", n);
}

void indChannelCsv::LoadColumns()
{
    // Rebuilt on each call from the host's current model type; the number caption starts as the
    // table's own and may be replaced by the sheet's.
    m_columns.clear();
    m_numberCaption = m_texts.GetLine("GI_Csv_Mch_Head", 1);
    const int type = m_host.ModelType();
    const std::string name = kTypeNames[type >= 0 && type < 4 ? type : 0];
    const std::string lines = m_texts.GetLines("GI_Csv_Mch_" + name);
    for (const std::string& line : SplitAt(lines, '\n')) {
        if (line.empty())
            continue;
        // The expected-value text follows the last '|', so a cell text may itself hold bars; a
        // line without one is parsed whole and has no expected text.
        const size_t bar = line.rfind('|');
        Column col;
        col.cell.ParseText(line.substr(0, bar));
        col.caption = col.cell.text.value_or(std::string());
        col.expected = bar == std::string::npos ? std::string() : line.substr(bar + 1);
        m_columns.push_back(std::move(col));
    }
    // Every other column of the channel sheet, in the sheet's order; a column named above
    // may also be called by the sheet's caption.
    const std::vector<std::string> sheet =
        SplitAt(m_texts.GetLines("GI_Sheet_Mch_" + name + "_Cells"), '\n');
    std::string body;
    // The body is the line after one starting ":(LoopFrom)"; without it, or without any sheet
    // text, only the table's columns are used.
    for (size_t i = 1; i < sheet.size(); ++i)
        if (sheet[i - 1].rfind(":(LoopFrom)", 0) == 0) {
            body = sheet[i];
            break;
        }
    if (sheet.empty() || body.empty())
        return;
    const std::vector<std::string> heads = SplitAt(sheet[0], '|');
    const std::vector<std::string> cells = SplitAt(body, '|');
    // Header pieces and body cells pair by position, and the longer list's extra pieces are
    // ignored; the identifier runs from "(%" to the next '[' or ')'.
    for (size_t i = 0; i < cells.size() && i < heads.size(); ++i) {
        const size_t at = cells[i].find("(%");
        if (at == std::string::npos)
            continue;
        const size_t end = cells[i].find_first_of("[)", at + 2);
        const std::string ident =
            cells[i].substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        const std::string caption = HeaderCaption(heads[i]);
        // Only CT_Mch cells become columns; of the others, only the first position matters,
        // lending its caption to the channel number.
        if (ident.rfind("CT_Mch.", 0) != 0) {
            if (i == 0)
                m_numberCaption = caption;  // the channel number, as the sheet heads it
            continue;
        }
        Column col;
        col.cell.ParseText("{(%" + ident + ")}" + caption);
        bool known = false;
        // Matching by category and identifier, a table column takes the sheet's caption and keeps
        // its own as an alias, so a file headed either way still imports.
        for (Column& c : m_columns)
            if (c.cell.category == col.cell.category && c.cell.id == col.cell.id) {
                // The table says what the sheet says; the table's own older caption is
                // still read.
                if (Upper(c.caption) != Upper(caption)) {
                    c.aliases.push_back(c.caption);
                    c.caption = caption;
                }
                known = true;
            }
        if (known)
            continue;
        col.caption = caption;
        // A column known only from the sheet has no expected-value text of its own and takes the
        // general one, Line(11).
        col.expected = Line(11);
        m_columns.push_back(std::move(col));
    }
}

bool indChannelCsv::Taken(const std::string& typed, const std::string& shown)
{
    // Example: " 146.500 MHz" and "146.5 mhz" match, both reducing to number "146.5" and rest
    // "MHZ"; text after the number must be equal once raised.
    const std::string a = Upper(Trim(typed));
    const std::string b = Upper(Trim(shown));
    if (a == b)
        return true;
    std::string na, ra, nb, rb;
    return SplitNumber(a, na, ra) && SplitNumber(b, nb, rb) && na == nb && ra == rb;
}

std::string indChannelCsv::Field(const std::string& text, char sep)
{
    // Quoting whenever the field holds a quote, a line break, the separator or an edge blank keeps
    // Split from cutting or trimming it; inner quotes are doubled, so say "hi" is written as "say
    // ""hi""" in quotes.
    const bool quote = text.find_first_of(std::string("\"\r\n") + sep) != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

bool indChannelCsv::Split(const std::string& text, char sep,
                          std::vector<std::vector<std::string>>& rows, int* badRow)
{
    rows.clear();
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    // The 1-based row where the last quote opened, reported through badRow when the text ends
    // inside quotes.
    int quoteRow = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted run anywhere in a field, not only at its start; the text on both
        // sides of the run joins the same field.
        if (c == '"') {
            quoted = true;
            any = true;
            quoteRow = static_cast<int>(rows.size()) + 1;
        } else if (c == sep) {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end; a lone CR or LF also ends a row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            // Clearing any means a final line break adds no empty row at the end.
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted) {
        if (badRow)
            *badRow = quoteRow;
        return false;
    }
    // The last row is kept when it had a separator, a quote or any character: "a,b" with no final
    // line break still gives one row of two fields.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return true;
}

std::string indChannelCsv::Export(char sep, bool decimalComma)
{
    LoadColumns();
    m_exported = 0;
    indActiveCell rules(m_host);
    // A text the converter cannot take is written unconverted rather than dropped.
    auto out = [&](const std::string& text) {
        std::string converted;
        if (!m_toFile(text, converted))
            converted = text;
        return Field(converted, sep);
    };
    // The channels numbered as the sheet numbers them: through the banks, from 1.
    std::string csv = out(m_texts.GetLine("GI_Csv_Mch_Head", 0)) + sep + out(m_numberCaption);
    for (const Column& col : m_columns)
        csv += sep + out(col.caption);
    csv += "\r\n";
    const cmcEeprom& image = m_host.WorkImage();
    // Channels are numbered across banks: with 100 channels before bank 2, its fifth channel is
    // written as bank 2, channel 105.
    for (int32_t b = 0; b < kDatBanks; ++b) {
        const int32_t first = datChannelsBefore(image, b);
        const int32_t size = datBankSize(image, b);
        for (int32_t n = 0; n < size; ++n) {
            csv += std::to_string(b + 1) + sep + std::to_string(first + n + 1);
            for (size_t k = 0; k < m_columns.size(); ++k) {
                Column& col = m_columns[k];
                col.cell.index = first + n;
                std::string value = Shown(rules, col.cell, b);
                // The value itself, not the sheet's "<-" for "as received".
                if (Trim(value) == "<-" && k > 0 && indCellTypist::IsTransmitOfPair(col.cell.id)) {
                    m_columns[k - 1].cell.index = first + n;
                    value = Shown(rules, m_columns[k - 1].cell, b);
                }
                // With a decimal comma and ',' as separator, Field quotes the value, so "146.520"
                // is written as "146,520" in quotes.
                if (decimalComma)
                    value = txt::PointAsDecimalComma(value);
                csv += sep + out(value);
            }
            csv += "\r\n";
            ++m_exported;
        }
    }
    return csv;
}

std::string indChannelCsv::ExportedTo(const std::string& path)
{
    if (m_exported == 1)
        return txt::Format(m_texts.GetLine("GI_Mess_Cli_Csv", 4).c_str(), path.c_str());
    return txt::Format(m_texts.GetLine("GI_Mess_Cli_Csv", 0).c_str(), m_exported, path.c_str());
}

std::vector<indChannelCsv::Problem> indChannelCsv::Import(const std::string& file)
{
    LoadColumns();
    m_changed = 0;
    std::vector<Problem> problems;
    auto problem = [&](int row, const std::string& column, std::string text) {
        problems.push_back({row, column, std::move(text)});
    };
    // The separator is judged on the text after any byte order mark, and the header's first
    // caption is matched without it.
    const std::string text = WithoutBom(file);
    const char sep = SeparatorOf(text);
    std::vector<std::vector<std::string>> rows;
    int bad = 0;
    // An unclosed quote rejects the whole file, reported at the row where that quote opened.
    if (!Split(text, sep, rows, &bad)) {
        problem(bad, {}, txt::Format(Line(8).c_str(), bad));
        return problems;
    }
    if (rows.empty()) {
        problem(0, {}, Line(10));
        return problems;
    }

    // The header: captions in the file's encoding, matched to the columns.
    const std::string bankCaption = m_texts.GetLine("GI_Csv_Mch_Head", 0);
    std::vector<std::string> captions(rows[0].size());
    // Each caption goes through the file converter, falling back to the trimmed raw text when the
    // converter fails.
    for (size_t i = 0; i < rows[0].size(); ++i)
        if (!m_fromFile(Trim(rows[0][i]), captions[i]))
            captions[i] = Trim(rows[0][i]);
    // The channels numbered as the sheet numbers them, or (tables written before) per bank
    // under "Channel", which the sheet now gives its Channel column.
    std::string channelCaption = m_numberCaption;
    bool perBank = false;
    const auto find = [&](const std::string& caption) {
        for (size_t i = 0; i < captions.size(); ++i)
            if (Upper(captions[i]) == Upper(caption))
                return static_cast<int>(i);
        return -1;
    };
    // Only when the sheet's channel caption is absent and the table's own is present are numbers
    // read per bank; when both captions are the same text, the first search succeeds and numbers
    // are read across banks.
    int channelAt = find(channelCaption);
    if (channelAt < 0 && find(m_texts.GetLine("GI_Csv_Mch_Head", 1)) >= 0) {
        channelCaption = m_texts.GetLine("GI_Csv_Mch_Head", 1);
        channelAt = find(channelCaption);
        perBank = true;
    }
    const int bankAt = find(bankCaption);
    std::vector<int> columnAt(rows[0].size(), -1);
    // A later column whose caption or alias matches overrides an earlier match; an unknown caption
    // is reported but does not stop the loop, though any problem means nothing is kept at the end.
    for (size_t i = 0; i < rows[0].size(); ++i) {
        const std::string& caption = captions[i];
        if (static_cast<int>(i) == bankAt || static_cast<int>(i) == channelAt)
            continue;
        for (size_t k = 0; k < m_columns.size(); ++k) {
            if (Upper(caption) == Upper(m_columns[k].caption))
                columnAt[i] = static_cast<int>(k);
            for (const std::string& alias : m_columns[k].aliases)
                if (Upper(caption) == Upper(alias))
                    columnAt[i] = static_cast<int>(k);
        }
        if (columnAt[i] < 0)
            problem(1, caption, txt::Format(Line(3).c_str(), caption.c_str()));
    }
    // Without bank and channel columns no row can be placed, so the import ends with what has been
    // reported so far.
    if (bankAt < 0 || channelAt < 0) {
        problem(1, {}, txt::Format(Line(4).c_str(), bankCaption.c_str(), channelCaption.c_str()));
        return problems;
    }

    // All typing goes into a scratch host built from m_host; the document changes only through
    // Keep at the end.
    indHeadlessHost scratch(m_host);
    indCellTypist typist(scratch);
    cmcEeprom& image = scratch.WorkImage();
    std::map<int32_t, int> seen;
    for (size_t r = 1; r < rows.size(); ++r) {
        // The row number counts split rows from 1 for the header; a quoted field spanning lines
        // makes it differ from the file's line number.
        const int row = static_cast<int>(r) + 1;
        const std::vector<std::string>& fields = rows[r];
        // Split gives a blank line exactly one empty field.
        if (fields.size() == 1 && Trim(fields[0]).empty())
            continue;  // a blank line
        if (fields.size() != rows[0].size()) {
            problem(row, {},
                    txt::Format(Line(2).c_str(), row, static_cast<int>(fields.size()),
                                static_cast<int>(rows[0].size())));
            continue;
        }
        const std::string bankText = Trim(fields[bankAt]);
        const std::string channelText = Trim(fields[channelAt]);
        // At most two digits for the bank and five for the channel keep std::stoi in range; a bank
        // of "0" or above kDatBanks is refused.
        const bool bankDigits = !bankText.empty() && bankText.size() < 3 &&
                                bankText.find_first_not_of("0123456789") == std::string::npos;
        const int32_t bank = bankDigits ? std::stoi(bankText) - 1 : -1;
        if (bank < 0 || bank >= kDatBanks) {
            problem(row, bankCaption, txt::Format(Line(5).c_str(), row, bankCaption.c_str()));
            continue;
        }
        const int32_t size = datBankSize(image, bank);
        const int32_t first = datChannelsBefore(image, bank);
        const bool channelDigits = !channelText.empty() && channelText.size() < 6 &&
                                   channelText.find_first_not_of("0123456789") == std::string::npos;
        // Example: with first=100 and size=50, "105" across banks gives n=4, as does "5" per bank;
        // "151" gives n=50, reported with the range 101 to 150.
        const int32_t n = channelDigits ? std::stoi(channelText) - 1 - (perBank ? 0 : first) : -1;
        if (n < 0 || n >= size) {
            if (perBank)
                problem(row, channelCaption,
                        txt::Format(Line(6).c_str(), row, channelCaption.c_str(), size));
            else if (size == 0)
                problem(row, channelCaption,
                        txt::Format(m_texts.GetLine("GI_Mess_Csv_Number", 1).c_str(), row,
                                    channelCaption.c_str(), bank + 1));
            else
                problem(row, channelCaption,
                        txt::Format(m_texts.GetLine("GI_Mess_Csv_Number", 0).c_str(), row,
                                    channelCaption.c_str(), bank + 1, first + 1, first + size));
            continue;
        }
        const int32_t index = first + n;
        // A second row for the same channel is reported with the row that came first and is
        // skipped whole.
        if (const auto it = seen.find(index); it != seen.end()) {
            problem(row, channelCaption,
                    txt::Format(Line(7).c_str(), row, channelCaption.c_str(), it->second));
            continue;
        }
        seen[index] = row;
        // What the row's receive frequency did: a channel that it leaves unused takes no
        // other value. A refused frequency is reported alone; the row's other values are then
        // judged on a channel brought into use for the purpose, and the image is restored.
        enum class Receive { Untouched, Blank, Refused } receive = Receive::Untouched;
        // The image before the trial receive frequency, restored at the row's end so the trial
        // leaves nothing behind.
        cmcEeprom beforeTrial;
        // In the columns' own order, whatever the file's: the receive frequency brings an
        // unused channel into use before its other fields can take a value.
        for (size_t k = 0; k < m_columns.size(); ++k) {
            Column& col = m_columns[k];
            col.cell.index = index;
            // A transmit frequency or tone equal to the receive one (the column before it)
            // shows as "<-", and that receive value counts as it too.
            cmcCellObj receiveCell;
            const cmcCellObj* same = nullptr;
            if (k > 0 && indCellTypist::IsTransmitOfPair(col.cell.id)) {
                receiveCell = m_columns[k - 1].cell;
                receiveCell.index = index;
                same = &receiveCell;
            }
            // Several file columns may map to the same column; each is typed in the file's order.
            for (size_t i = 0; i < fields.size(); ++i) {
                if (columnAt[i] != static_cast<int>(k))
                    continue;
                std::string value;
                // A value the file converter cannot take is reported and skipped; the row's other
                // values are still tried.
                if (!m_fromFile(fields[i], value)) {
                    problem(
                        row, col.caption,
                        txt::Format(Line(9).c_str(), row, col.caption.c_str(), fields[i].c_str()));
                    continue;
                }
                // As the cell reads it: "146,52" is 146.52 in a number cell.
                value = typist.Read(col.cell, bank, value);
                // "<-" stands for the receive value of the column before.
                if (same && value == "<-")
                    value = Trim(typist.Shown(*same, bank));
                // A value the cell shows already is left alone: an unchanged file
                // changes nothing, not even by a rounding of its own.
                if (typist.Shows(col.cell, bank, value, same))
                    continue;
                // A blank the cell cannot take means "keep it": a channel brought into use by
                // its receive frequency keeps the values that came with it.
                const bool blank = value.empty();
                // The snapshot is taken only for a blank, since a blank the cell refuses must
                // leave no trace of the attempt.
                cmcEeprom kept;
                if (blank)
                    kept.Assign(image);
                const bool taken = typist.Type(col.cell, bank, value, same);
                if (blank && !taken) {
                    image.Assign(kept);
                    // A refused blank receive frequency marks the channel as left unused, so later
                    // refusals on this row are worded with Line(13).
                    if (indCellTypist::IsReceiveFrequency(col.cell.id))
                        receive = Receive::Blank;
                    continue;
                }
                if (!taken) {
                    // Line(13) says the value cannot stand on a channel left unused; Line(1) names
                    // what the column expects.
                    if (receive == Receive::Blank)
                        problem(
                            row, col.caption,
                            txt::Format(Line(13).c_str(), row, col.caption.c_str(), value.c_str()));
                    else
                        problem(row, col.caption,
                                txt::Format(Line(1).c_str(), row, col.caption.c_str(),
                                            value.c_str(), col.expected.c_str()));
                    // A refused receive frequency is reported alone: a fixed frequency is typed to
                    // bring the channel into use so the row's other values can still be judged,
                    // and beforeTrial holds the image from just before it.
                    if (indCellTypist::IsReceiveFrequency(col.cell.id)) {
                        receive = Receive::Refused;
                        beforeTrial.Assign(image);
                        typist.Type(col.cell, bank, "446.00625");
                    }
                    continue;
                }
                // Counts each value the cell took that it did not already show.
                ++m_changed;
            }
            // The receive frequency of an unused channel left blank: the channel stays unused.
            if (indCellTypist::IsReceiveFrequency(col.cell.id) && receive == Receive::Untouched &&
                Trim(typist.Shown(col.cell, bank)).empty())
                receive = Receive::Blank;
        }
        // Restores the image to how it stood before the trial frequency was typed.
        if (receive == Receive::Refused)
            image.Assign(beforeTrial);
    }
    // Any problem discards the scratch host, and m_changed is zeroed so the count reads as nothing
    // taken.
    if (!problems.empty()) {
        m_changed = 0;
        return problems;
    }
    // Keep receives the overlay text naming the import and the undo source's line for it.
    scratch.Keep(m_texts.GetLine("GI_AppInd_Import", 0),
                 indUndoSource::Line("GI_AppInd_Import", 0));
    return problems;
}

std::string indChannelCsv::Describe(const std::vector<Problem>& problems)
{
    // One problem takes Line(12); several take Line(0) with their count, then each problem's text
    // follows on its own line.
    std::string text = problems.size() == 1
                           ? Line(12)
                           : txt::Format(Line(0).c_str(), static_cast<int>(problems.size()));
    for (const Problem& p : problems)
        text += "\n" + p.text;
    return text;
}

std::string indChannelCsv::WithoutBom(const std::string& text)
{
    // The three bytes of a UTF-8 byte order mark are removed when the text starts with them.
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}

char indChannelCsv::SeparatorOf(const std::string& text)
{
    const std::string firstLine = text.substr(0, text.find_first_of("\r\n"));
    // Only the first line decides: "Bank;Channel;Name" gives ';', and a line with both or neither
    // mark gives ','.
    return firstLine.find(',') == std::string::npos && firstLine.find(';') != std::string::npos
               ? ';'
               : ',';
}
