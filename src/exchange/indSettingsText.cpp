#include "exchange/indSettingsText.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcSheetEntry.h"
#include "common/cmcEeprom.h"
#include "exchange/indCellTypist.h"
#include "exchange/indChannelCsv.h"
#include "exchange/indHeadlessHost.h"
#include "model/datChBanks.h"
#include "model/indUndoSource.h"
#include "overlay/cmcGTex.h"
#include "platform/DecimalMark.h"
#include "platform/IMessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"
#include "rules/indActiveCell.h"
#include "rules/indCompare.h"
#include "rules/indKept.h"
#include "rules/indMemMapStorage.h"
#include "rules/indMemMapTable.h"
#include "rules/indPages.h"
#include "rules/indRulesHost.h"

namespace {

const char* const kTypeNames[] = {"Lmr", "Pmr", "PmrD", "DPmr446"};
constexpr int kChannelSlots = 16;
// Marks the line of a setting the radio does not keep.
constexpr const char* kNotKept = "~ ";
// Values that depend on others (a channel's fields on its receive frequency, a limit on the
// setting that bounds it) may need another round once those are typed.
constexpr int kRounds = 4;

// The boxes the rules show while the import types: none reaches the user (a question is
// answered with the choice that changes nothing), and the last text is kept as the reason
// of a refusal.
class QuietBoxes : public plat::IMessageBoxes {
public:
    QuietBoxes() : m_before(plat::Get().boxes) { plat::Get().boxes = this; }
    ~QuietBoxes() override { plat::Get().boxes = m_before; }
    QuietBoxes(const QuietBoxes&) = delete;
    QuietBoxes& operator=(const QuietBoxes&) = delete;
    plat::BoxResult Show(const std::string&, const std::string& text, plat::BoxIcon,
                         plat::BoxButtons buttons) override
    {
        last = text;
        for (char& c : last)
            if (c == '\n' || c == '\r')
                c = ' ';
        switch (buttons) {
            case plat::BoxButtons::Ok:
                return plat::BoxResult::Ok;
            case plat::BoxButtons::YesNo:
                return plat::BoxResult::No;
            default:
                return plat::BoxResult::Cancel;
        }
    }
    std::string last;

private:
    plat::IMessageBoxes* m_before;
};

bool HasId(const cmcCellObj& cell)
{
    return cell.id != kNoId && cell.id != CL_Null;
}

// Counts the bank page shows beside the settings: they follow from the channels and banks
// and take no input.
bool IsCount(int32_t id)
{
    switch (id) {
        case CL_Mch_Bank_Total:
        case CL_Mch_Bank_Left:
        case CL_Mch_UsedCHs:
        case CL_Mch_UsedCHs_Total:
        case CL_Mch_UsedCHs_Left:
        case CL_Bank_UsedQty:
        case CL_Bank_UsedTotal:
        case CL_Bank_UsedLeft:
            return true;
        default:
            return false;
    }
}

bool IsValueCell(const cmcCellObj& cell)
{
    return HasId(cell) && (cell.marks & cmcCellObj::kMarkSelectable) != 0 && !IsCount(cell.id);
}

bool IsChannelCell(const cmcCellObj& cell)
{
    return HasId(cell) && (cell.category == CT_Mch || cell.category == CT_Mch_Check);
}

std::string TitleOf(const cmcSheetEntry& sheet)
{
    std::string title = sheet.Title();
    // "Set Mode - the texts are not kept ..." is "Set Mode" as a name.
    if (const size_t dash = title.find(" - "); dash != std::string::npos)
        title.resize(dash);
    return txt::Trim(title);
}

// A row directive's name and number: ":(LoopFrom 8)" gives "LoopFrom" and 8 (-1: none).
std::pair<std::string, int> Directive(const std::string& line)
{
    std::string g = txt::UpTo(std::string_view(line).substr(std::min<size_t>(2, line.size())), ")");
    const size_t sp = g.find(' ');
    int32_t n = -1;
    if (sp != std::string::npos && !txt::ReadLeadingInt(txt::Trim(g.substr(sp + 1)), &n))
        n = -1;
    return {g.substr(0, sp), n};
}

// The bank a channel cell is drawn in; kDatBanks when no bank holds the channel.
int32_t BankOf(indActiveCell& rules, const indSettingsText::Setting& s)
{
    return s.channel ? datBankOfChannel(rules.Host().WorkImage(), s.cell.index) : 0;
}

}  // namespace

indSettingsText::indSettingsText(indRulesHost& host, cmcGTex& texts)
    : m_host(host),
      m_texts(texts),
      m_toFile([](const std::string& in, std::string& out) {
          out = in;
          return true;
      }),
      m_fromFile(m_toFile)
{
}

void indSettingsText::SetConverters(Convert toFile, Convert fromFile)
{
    m_toFile = std::move(toFile);
    m_fromFile = std::move(fromFile);
}

std::string indSettingsText::Line(int n) const
{
    return m_texts.GetLine("GI_Mess_SettingsText", n);
}

std::vector<indSettingsText::Setting> indSettingsText::Settings()
{
    const int type = m_host.ModelType();
    const std::string typeName = kTypeNames[type >= 0 && type < 4 ? type : 0];
    const std::string channelSheet = "GI_Sheet_Mch_" + typeName;
    // The settings sheets the tree offers for this document, in its order, the channels
    // after the channel overview, then those the tree does not name; a page the tree leaves
    // out for this model type is left out here too.
    const std::vector<std::string> listed = indCompare::SettingsSheets(m_texts);
    const auto has = [](const std::vector<std::string>& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    };
    const indPageState state{type, m_host.MakerMode(), indPages::ExtendedAccess(m_host.WorkImage()),
                             false};
    std::vector<std::string> sheets;
    for (const std::string& entry : indPages::Sheets(m_texts, state)) {
        if (has(listed, entry) || entry == "GI_Sheet_Memory_CH_Top")
            sheets.push_back(entry);
        if (entry == "GI_Sheet_Memory_CH_Top")
            sheets.push_back(channelSheet);
    }
    for (const std::string& entry : indPages::Offered(m_texts, state, listed))
        if (!has(sheets, entry))
            sheets.push_back(entry);

    std::vector<Setting> out;
    std::set<std::tuple<int32_t, int32_t, int32_t>> seen;
    std::map<std::string, int> keys;
    const auto add = [&](const std::string& title, const std::string& row,
                         const std::string& column, const cmcCellObj& cell, bool channel) {
        if (!seen.insert({cell.category, cell.id, cell.index}).second)
            return;  // shown on an earlier sheet
        // What neither the file nor the radio keeps is not offered (the maker's view aside).
        if (!indKept::Shown(cell, m_host.MakerMode()))
            return;
        Setting s;
        s.key = title + " / " + row + " / " + column;
        if (const int n = ++keys[s.key]; n > 1)
            s.key += txt::Format(" (%d)", n);
        s.cell = cell;
        // The sheet that parsed the cell is gone when the settings are used.
        s.cell.Detach();
        s.channel = channel;
        s.kept = indKept::Kept(cell);
        out.push_back(std::move(s));
    };
    indActiveCell rules(m_host);
    for (const std::string& entry : sheets) {
        cmcSheetEntry sheet(m_texts, entry);
        if (!sheet.Exists())
            continue;
        const std::string title = TitleOf(sheet);
        const std::vector<std::string>& lines = sheet.Lines();

        if (entry == channelSheet) {
            // One row of cells stands for every channel.
            std::vector<cmcCellObj> header, row;
            for (const std::string& line : lines) {
                if (line.empty() || line[0] == ':')
                    continue;
                std::vector<cmcCellObj> cells = sheet.Cells(line);
                if (header.empty())
                    header = std::move(cells);
                else if (!cells.empty() && IsChannelCell(cells[0]))
                    row = std::move(cells);
            }
            const std::string number =
                header.empty() ? std::string() : SheetCaption(header[0].Text());
            for (int ch = 0; ch < kChannelSlots; ++ch)
                for (size_t c = 1; c < row.size(); ++c) {
                    if (!IsChannelCell(row[c]) || !IsValueCell(row[c]))
                        continue;
                    cmcCellObj cell = row[c];
                    cell.index = ch;
                    const std::string column = c < header.size() ? SheetCaption(header[c].Text())
                                                                 : txt::Format("%d", int(c + 1));
                    add(title, txt::Trim(number + " " + std::to_string(ch + 1)), column, cell,
                        true);
                }
            continue;
        }

        // The lines as the sheet lays them out: rows of another model type or mode skipped,
        // loops repeated with their index.
        std::vector<std::pair<std::string, int>> laid;
        int skip = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (skip > 0) {
                --skip;
                continue;
            }
            if (line.empty() || line[0] != ':') {
                laid.emplace_back(line, -1);
                continue;
            }
            const auto [name, n] = Directive(line);
            // Rows the sheet shows by the radio's options (Only_EACC) stay: their cells
            // show what they hold whatever the options are, and the text keeps one layout.
            const bool skipHere = (name == "Only_notDPmr446" && type == 3) ||
                                  (name == "Only_DPmr446" && type != 3) || name == "Only_EEDIT";
            if (skipHere && n > 0)
                skip = n;
            if (name == "LoopFrom" && n > 0) {
                size_t end = i + 1;
                while (end < lines.size() && Directive(lines[end]).first != "LoopTo")
                    ++end;
                for (int k = 0; k < n; ++k)
                    for (size_t b = i + 1; b < end; ++b)
                        laid.emplace_back(lines[b], k);
                i = end;
            }
        }

        std::vector<std::string> columns;
        for (const auto& [line, loopIndex] : laid) {
            std::vector<cmcCellObj> cells = sheet.Cells(line);
            if (cells.empty())
                continue;
            if (loopIndex >= 0)
                for (cmcCellObj& cell : cells)
                    if (HasId(cell))
                        cell.index = loopIndex;
            const bool values = std::any_of(cells.begin() + 1, cells.end(), IsValueCell);
            if (!values) {
                // A header or section row: its captions name the columns below it.
                std::vector<std::string> captions;
                int named = 0;
                for (const cmcCellObj& cell : cells) {
                    captions.push_back(HasId(cell) ? std::string() : SheetCaption(cell.Text()));
                    named += !captions.back().empty();
                }
                if (named > 1 || columns.empty())
                    columns = captions;
                continue;
            }
            std::string row;
            if (HasId(cells[0])) {
                // A numbered row of a loop: its number, after the column's caption.
                row = txt::Trim(rules.EvaluateText(cells[0], 0));
                if (!columns.empty() && !columns[0].empty())
                    row = columns[0] + " " + row;
            } else {
                row = SheetCaption(cells[0].Text());
            }
            for (size_t c = 1; c < cells.size(); ++c) {
                if (!IsValueCell(cells[c]))
                    continue;
                std::string column = c < columns.size() ? columns[c] : std::string();
                if (column.empty())
                    column = txt::Format("%d", int(c + 1));
                add(title, row, column, cells[c], false);
            }
        }
    }
    return out;
}

std::string indSettingsText::Shown(indActiveCell& rules, const Setting& s)
{
    const int32_t bank = BankOf(rules, s);
    if (bank >= kDatBanks)
        return {};
    cmcCellObj cell = s.cell;
    cmcCellCapsule c;
    c.cell = &cell;
    c.bank = bank;
    rules.Run(c, 0);
    for (char& t : c.text)
        if (t == '\n' || t == '\r' || t == '\t')
            t = ' ';
    return txt::Trim(c.text);
}

std::string indSettingsText::Export()
{
    m_exported = 0;
    indActiveCell rules(m_host);
    const int type = m_host.ModelType();
    std::string out;
    const auto put = [&](const std::string& line) {
        std::string converted;
        if (!m_toFile(line, converted))
            converted = line;
        out += converted + "\n";
    };
    put("# " + txt::Format(Line(0).c_str(), m_texts.GetLine("GI_AppInd_Model", type).c_str()));
    // The "~" lines are the maker's alone.
    if (m_host.MakerMode())
        put("# " + Line(1));
    for (const Setting& s : Settings()) {
        // A channel that no bank holds is not in the radio.
        if (BankOf(rules, s) >= kDatBanks)
            continue;
        const std::string value = Shown(rules, s);
        put((s.kept ? "" : kNotKept) + s.key + " = " + value);
        m_exported += s.kept;
    }
    return out;
}

std::vector<indSettingsText::Problem> indSettingsText::Import(const std::string& file)
{
    m_changed = 0;
    std::vector<Problem> problems;
    const std::vector<Setting> settings = Settings();
    std::map<std::string, size_t> byKey;
    for (size_t k = 0; k < settings.size(); ++k)
        byKey[settings[k].key] = k;

    struct Pending {
        int line;
        size_t setting;
        std::string value;
        bool done = false;
        std::string reason;  // what the rules said when they refused it
    };
    std::vector<Pending> pending;
    std::map<size_t, int> given;  // setting -> line
    const std::string text = indChannelCsv::WithoutBom(file);
    int n = 0;
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string raw = text.substr(from, end - from);
        from = end + 1;
        ++n;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        std::string line;
        if (!m_fromFile(raw, line)) {
            problems.push_back({n, txt::Format(Line(9).c_str(), n)});
            continue;
        }
        line = txt::Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        // A setting the radio does not keep is still the program's to hold.
        const bool notKept = line.rfind(kNotKept, 0) == 0;
        if (notKept)
            line = txt::Trim(line.substr(std::string(kNotKept).size()));
        const size_t eq = line.find(" = ");
        const size_t bare = line.find('=');
        if (eq == std::string::npos && bare == std::string::npos) {
            problems.push_back({n, txt::Format(Line(6).c_str(), n)});
            continue;
        }
        const size_t at = eq != std::string::npos ? eq : bare;
        const std::string key = txt::Trim(line.substr(0, at));
        const std::string value = txt::Trim(line.substr(at + (eq != std::string::npos ? 3 : 1)));
        const auto it = byKey.find(key);
        if (it == byKey.end() && notKept)
            continue;  // a setting nothing keeps, from a text of the maker's view
        if (it == byKey.end()) {
            problems.push_back({n, txt::Format(Line(7).c_str(), n, key.c_str())});
            continue;
        }
        if (const auto twice = given.find(it->second); twice != given.end()) {
            problems.push_back({n, txt::Format(Line(13).c_str(), n, key.c_str(), twice->second)});
            continue;
        }
        given[it->second] = n;
        pending.push_back({n, it->second, value, false, {}});
    }
    // Typed in the settings' own order, whatever the file's: a bank's size before its
    // channels, a channel's receive frequency before its other fields.
    std::sort(pending.begin(), pending.end(),
              [](const Pending& a, const Pending& b) { return a.setting < b.setting; });

    indHeadlessHost scratch(m_host, true);
    indCellTypist typist(scratch);
    indActiveCell& rules = typist.Rules();
    QuietBoxes boxes;
    // The receive cell beside a transmit cell: "<-" stands for its value, as the sheet shows.
    const auto receiveOf = [&](const Pending& p) -> const cmcCellObj* {
        const Setting& s = settings[p.setting];
        return s.channel && indCellTypist::IsTransmitOfPair(s.cell.id) && p.setting > 0
                   ? &settings[p.setting - 1].cell
                   : nullptr;
    };
    // The value as its cell reads it: a decimal comma only in a number cell.
    const auto valueOf = [&](const Pending& p) {
        const Setting& s = settings[p.setting];
        if (p.value == "<-" && receiveOf(p))
            return std::string("<-");
        return typist.Read(s.cell, BankOf(rules, s), p.value);
    };
    const auto taken = [&](const Pending& p) {
        const Setting& s = settings[p.setting];
        const int32_t bank = BankOf(rules, s);
        return indChannelCsv::Taken(valueOf(p), Shown(rules, s)) ||
               typist.Shows(s.cell, bank, valueOf(p), receiveOf(p));
    };
    // Each round types every value its cell does not show; a later value may change an
    // earlier cell (two sheets showing one record), so every round looks at all of them.
    // When values are still refused, the round first types again the values that share
    // bytes with them and that their cells show already: a cell may hide bytes that another
    // view of the same bytes shows (the 5-tone digits after the first F, which a 2-tone code
    // reads as its second tone), so the hiding view goes first and the showing one after.
    const auto footprint = [&](const Setting& s) {
        std::set<int32_t> bytes;
        if (const indMemMapRow* row = indMemMapTable::Find(s.cell.id))
            for (const auto& [address, mask] : indMemMapStorage::Footprint(*row, s.cell.index))
                bytes.insert(address);
        return bytes;
    };
    std::set<size_t> changed;
    for (int round = 0; round < kRounds; ++round) {
        std::set<std::pair<int32_t, int32_t>> refused;
        std::set<int32_t> refusedBytes;
        if (round > 0)
            for (const Pending& p : pending) {
                const Setting& s = settings[p.setting];
                if (BankOf(rules, s) < kDatBanks && !taken(p)) {
                    refused.insert({s.cell.category, s.cell.index});
                    const std::set<int32_t> bytes = footprint(s);
                    refusedBytes.insert(bytes.begin(), bytes.end());
                }
            }
        const auto sharesWithRefused = [&](const Setting& s) {
            if (refused.count({s.cell.category, s.cell.index}))
                return true;
            for (int32_t address : footprint(s))
                if (refusedBytes.count(address))
                    return true;
            return false;
        };
        const bool force = !refused.empty();
        bool typedAny = false;
        for (int pass = force ? 0 : 1; pass < 2; ++pass)
            for (Pending& p : pending) {
                const Setting& s = settings[p.setting];
                if (BankOf(rules, s) >= kDatBanks)
                    continue;  // its bank may come with a later value
                // A value the cell shows already is left alone (an unchanged file changes
                // nothing, not even by a rounding of its own), except on the first pass of
                // a forced round, which types exactly those that share a refused value's
                // bytes.
                const bool shows = taken(p);
                if (pass == 0 ? !(shows && sharesWithRefused(s)) : shows)
                    continue;
                std::string value = valueOf(p);
                // A 5-tone code is cleared by a lone F; blank typing keeps a code.
                if (value.empty())
                    if (const indMemMapRow* row = indMemMapTable::Find(s.cell.id);
                        row && row->codec == mmCodec::FiveTone)
                        value = "F";
                // A value the cell refuses leaves the record as it was: a limited value
                // would show through the other views of the record.
                cmcEeprom before;
                before.Assign(scratch.WorkImage());
                boxes.last.clear();
                typist.Type(s.cell, BankOf(rules, s), value, receiveOf(p));
                if (!taken(p)) {
                    scratch.WorkImage().Assign(before);
                    p.reason = boxes.last;
                    continue;
                }
                typedAny = true;
                changed.insert(p.setting);
            }
        if (!typedAny)
            break;
    }
    for (Pending& p : pending)
        p.done = BankOf(rules, settings[p.setting]) < kDatBanks && taken(p);
    // Only what the file keeps counts as changed: a setting the radio does not keep is
    // typed, but it is not what the dealer saves.
    m_changed = static_cast<int>(
        std::count_if(changed.begin(), changed.end(), [&](size_t k) { return settings[k].kept; }));
    for (const Pending& p : pending)
        if (!p.done)
            problems.push_back(
                {p.line, txt::Format(Line(8).c_str(), p.line, settings[p.setting].key.c_str(),
                                     p.value.c_str(), Shown(rules, settings[p.setting]).c_str()) +
                             (p.reason.empty() ? std::string() : " " + p.reason)});
    if (!problems.empty()) {
        std::stable_sort(problems.begin(), problems.end(),
                         [](const Problem& a, const Problem& b) { return a.line < b.line; });
        m_changed = 0;
        return problems;
    }
    scratch.Keep(m_texts.GetLine("GI_AppInd_Import", 2),
                 indUndoSource::Line("GI_AppInd_Import", 2));
    return problems;
}

std::string indSettingsText::ExportedTo(const std::string& path) const
{
    if (m_exported == 1)
        return txt::Format(Line(3).c_str(), path.c_str());
    return txt::Format(Line(2).c_str(), m_exported, path.c_str());
}

std::string indSettingsText::ImportedFrom(const std::string& path) const
{
    if (m_changed == 0)
        return txt::Format(Line(12).c_str(), path.c_str());
    if (m_changed == 1)
        return txt::Format(Line(11).c_str(), path.c_str());
    return txt::Format(Line(10).c_str(), m_changed, path.c_str());
}

std::string indSettingsText::Describe(const std::vector<Problem>& problems) const
{
    std::string text = problems.size() == 1
                           ? Line(5)
                           : txt::Format(Line(4).c_str(), static_cast<int>(problems.size()));
    for (const Problem& p : problems)
        text += "\n" + p.text;
    return text;
}
