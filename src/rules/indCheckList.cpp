/*
 * Builds the list of checks run before a write and runs them through the rules. For each check
 * that raises a warning or an error, it finds the cells of the check's sheet that carry that mark.
 * Checks reads general check definitions from the "GI_WarningCheckList" texts and adds one channel
 * check per bank. Run parses each definition into a cell, runs it with its bank, and hands flagged
 * checks to Locate. Locate opens the sheet the check refers to and evaluates each setting cell's
 * flags; for a bank check it repeats channel cells over that bank's channels in the host's working
 * image.
 */
#include "rules/indCheckList.h"

#include <algorithm>
#include <span>

#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcSheetEntry.h"
#include "common/cmcEeprom.h"
#include "model/datChBanks.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "rules/indActiveCell.h"
#include "rules/indRulesHost.h"

namespace {

// Channel indices stop at 16: Locate clamps a bank's first channel and its count so that the
// channel loop never passes this bound.
constexpr int kMaxChannels = 16;

// Keeps the text before the first comma and drops everything up to a ']'. For example,
// "[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0" gives "GI_Sheet_Mch_Lmr". A reference without ']' is kept
// up to the comma, and an empty reference gives an empty entry.
std::string EntryOf(const std::string& reference)
{
    std::string entry = reference.substr(0, reference.find(','));
    const size_t close = entry.find(']');
    return close == std::string::npos ? entry : entry.substr(close + 1);
}

// A cell counts as a setting only with a real identifier (neither kNoId nor CL_Null) and a
// category; other cells are captions or blanks.
bool IsSetting(const cmcCellObj& cell)
{
    return cell.id != kNoId && cell.id != CL_Null && cell.category != kNoCategory;
}

// Both the channel value category and its check category count, so that a bank sheet repeats
// either kind per channel.
bool IsChannelCell(const cmcCellObj& cell)
{
    return cell.category == CT_Mch || cell.category == CT_Mch_Check;
}

}  // namespace

std::vector<indCheckList::Check> indCheckList::Checks(cmcGTex& texts,
                                                      const std::string& modelTypeName)
{
    std::vector<Check> checks;
    for (int n = 0;; ++n) {
        const std::string line = texts.GetLine("GI_WarningCheckList", n);
        if (line.empty() || line[0] == '#')
            break;
        checks.push_back({line, -1});
    }
    // Bank b's channel check carries b, so Run points both the cell and the capsule at that bank.
    for (int b = 0; b < kDatBanks; ++b)
        checks.push_back({txt::Format("{(%%CL_Check_Mch:[St_ChBank]GI_Sheet_Mch_%s,Bank %d)}",
                                      modelTypeName.c_str(), b),
                          b});
    return checks;
}

std::vector<indCheckList::Finding> indCheckList::Run(indActiveCell& rules, cmcGTex& texts,
                                                     const std::vector<Check>& checks)
{
    std::vector<Finding> errors, warnings;
    for (const Check& check : checks) {
        cmcCellObj cell;
        cell.ParseCell(check.definition, nullptr, nullptr);
        // A check of settings the radio never receives marks its sheet but has no say in
        // what is written.
        if (cell.UserFlag(kUnwrittenFlag))
            continue;
        cmcCellCapsule capsule;
        capsule.cell = &cell;
        // ChannelChecks reads the bank from the capsule, and the cell's index follows it; a
        // general check leaves both at their parsed values.
        if (check.bank >= 0) {
            cell.index = check.bank;
            capsule.bank = check.bank;
        }
        rules.Run(capsule, 0);
        const std::string reference = cell.altText.value_or("");
        // When both bits are set, the check is filed as an error, and Locate then searches only
        // for cells carrying the error bit.
        const bool error = capsule.flags & cmcCellCapsule::kFlagError;
        if (!error && !(capsule.flags & cmcCellCapsule::kFlagWarning))
            continue;
        const uint8_t flag = error ? cmcCellCapsule::kFlagError : cmcCellCapsule::kFlagWarning;
        // Locate returns at least one entry, so a flagged check always yields a finding, even when
        // no single cell shows the mark.
        for (indCompare::Difference& d : Locate(rules, texts, reference, check.bank, flag))
            (error ? errors : warnings).push_back({error, std::move(d)});
    }
    // The result lists errors first, then warnings; within each group the order follows the order
    // of the checks.
    errors.insert(errors.end(), warnings.begin(), warnings.end());
    return errors;
}

std::vector<indCompare::Difference> indCheckList::Locate(indActiveCell& rules, cmcGTex& texts,
                                                         const std::string& reference, int bank,
                                                         uint8_t flag)
{
    const std::string entry = EntryOf(reference);
    cmcSheetEntry sheet(texts, entry);
    const std::string& title = sheet.Title();
    std::vector<indCompare::Difference> out;
    const auto rows = sheet.Rows();
    // The channels a bank sheet repeats its channel row for.
    int first = 0, count = 0;
    // Without a valid bank, first and count stay 0. For a bank of kDatBanks or above, the channel
    // loop at 148 then adds nothing.
    if (bank >= 0 && bank < kDatBanks) {
        const cmcEeprom& work = rules.Host().WorkImage();
        const std::span<const uint8_t> image(work.Data(), static_cast<size_t>(work.GetSize()));
        // For example, with 10 channels before the bank and 8 in it, first is 10 and count is
        // clamped to 6, giving channels 10 to 15.
        first = std::min(datChannelsBefore(image, bank), kMaxChannels);
        count = std::clamp(datBankSize(image, bank), 0, kMaxChannels - first);
    }
    // A cell's text as its sheet shows it: a channel cell is drawn in its bank, and past the
    // first bank's channels it would otherwise be a blank row.
    auto shown = [&](cmcCellObj cell) {
        cmcCellCapsule capsule;
        capsule.cell = &cell;
        // A check with no bank draws its cells in bank 0.
        capsule.bank = std::max(bank, 0);
        rules.Run(capsule, 0);
        return capsule.text;
    };
    auto add = [&](const std::vector<cmcCellObj>& row, size_t c, int32_t index) {
        cmcCellObj cell = row[c];
        cell.index = index;
        // A value channel cell also takes the flags of its check-category twin with the same id,
        // so a mark raised by the channel check shows on the value cell.
        uint8_t flags = rules.EvaluateFlags(cell.category, cell.id, index);
        if (cell.category == CT_Mch)
            flags |= rules.EvaluateFlags(CT_Mch_Check, cell.id, index);
        if (!(flags & flag))
            return;
        indCompare::Difference d;
        d.sheet = title;
        // When the first column holds a setting, the row is named by that column's header caption
        // plus the number drawn at this index.
        if (IsSetting(row[0])) {
            cmcCellObj head = row[0];
            head.index = index;
            // "No. 3": the row's own number under the caption of its column.
            const std::string number = shown(head);
            const std::string caption =
                rows[0].empty() ? std::string() : SheetCaption(rows[0][0].Text());
            d.row = caption.empty() ? number : caption + " " + number;
        } else {
            d.row = SheetCaption(row[0].Text());
        }
        d.column =
            !rows.empty() && c < rows[0].size() ? SheetCaption(rows[0][c].Text()) : std::string();
        d.valueA = shown(cell);
        d.entry = reference;
        d.category = cell.category;
        d.id = cell.id;
        d.index = index;
        out.push_back(std::move(d));
    };
    // Row 0 is the header and is never checked. A leading channel cell in a multi-column row is
    // the row's number, not a setting.
    for (size_t r = 1; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const cmcCellObj& cell = rows[r][c];
            if (!IsSetting(cell) || (c == 0 && rows[r].size() > 1 && IsChannelCell(cell)))
                continue;
            if (bank >= 0 && IsChannelCell(cell))
                for (int ch = first; ch < first + count; ++ch)
                    add(rows[r], c, ch);
            else
                add(rows[r], c, cell.index);
        }
    // When no cell carries the flag, only the sheet and the reference are reported.
    if (out.empty()) {
        indCompare::Difference d;
        d.sheet = title;
        d.entry = reference;
        out.push_back(std::move(d));
    }
    return out;
}
