/*
 * Compares two EEPROM images channel by channel, as the channel sheet would show them, and returns
 * one Difference for each cell whose text differs. Run reads the sheet layout named after the
 * model type. It takes the first row as column captions and the last row that starts with a
 * channel cell as the template. It then renders each of the 16 channels through the rule set
 * twice, once with each image loaded as the host's working image, and restores the working image
 * at the end.
 */
#include "rules/indChannelCompare.h"

#include "cells/cmcCellCapsule.h"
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

constexpr int kChannels = 16;

bool IsChannelCell(const cmcCellObj& cell)
{
    // Cells with no id, or of another category, are not rendered and compare as empty text.
    return cell.id != kNoId && cell.id != CL_Null &&
           (cell.category == CT_Mch || cell.category == CT_Mch_Check);
}

}  // namespace

std::vector<indCompare::Difference> indChannelCompare::Run(indActiveCell& rules, cmcGTex& texts,
                                                           const cmcEeprom& a, const cmcEeprom& b,
                                                           const std::string& modelTypeName)
{
    const std::string entry = "GI_Sheet_Mch_" + modelTypeName;
    std::vector<indCompare::Difference> out;
    cmcSheetEntry sheet(texts, entry);
    if (!sheet.Exists())
        return out;
    std::vector<cmcCellObj> header, row;
    // A later matching row replaces an earlier one, so the last channel row of the sheet becomes
    // the template.
    for (std::vector<cmcCellObj>& cells : sheet.Rows()) {
        if (header.empty())
            header = std::move(cells);
        else if (!cells.empty() && IsChannelCell(cells[0]))
            row = std::move(cells);
    }
    // Without a channel row there is nothing to render and so no differences.
    if (row.empty())
        return out;
    const std::string& title = sheet.Title();

    // Either image may be the host's working image itself, which the loop below overwrites
    // with the other: the compare runs on copies.
    cmcEeprom imageA, imageB;
    imageA.Assign(a);
    imageB.Assign(b);
    cmcEeprom& work = rules.Host().WorkImage();
    cmcEeprom kept;
    kept.Assign(work);
    // texts[pass][channel * columns + column]; the row caption from the first image.
    std::vector<std::string> shown[2];
    std::vector<std::string> numbers;
    for (int pass = 0; pass < 2; ++pass) {
        work.Assign(pass == 0 ? imageA : imageB);
        for (int ch = 0; ch < kChannels; ++ch) {
            // Each channel is drawn in the bank this image keeps it in; one it does not keep
            // is blank.
            const int32_t bank = datBankOfChannel(work, ch);
            for (size_t c = 0; c < row.size(); ++c) {
                // Each cell is a copy with its index set to the channel, so the template row stays
                // unchanged.
                cmcCellObj cell = row[c];
                cell.index = ch;
                std::string text;
                if (IsChannelCell(cell) && bank < kDatBanks) {
                    cmcCellCapsule capsule;
                    capsule.cell = &cell;
                    capsule.bank = bank;
                    rules.Run(capsule, 0);
                    // One line, as the cell shows it.
                    for (char& t : capsule.text)
                        if (t == '\n' || t == '\r')
                            t = ' ';
                    text = txt::Trim(capsule.text);
                }
                shown[pass].push_back(text);
                // Column 0 of the first image supplies the channel's row label.
                if (pass == 0 && c == 0)
                    numbers.push_back(text);
            }
        }
    }
    work.Assign(kept);
    const std::string numberCaption =
        header.empty() ? std::string() : SheetCaption(header[0].Text());
    for (int ch = 0; ch < kChannels; ++ch)
        for (size_t c = 1; c < row.size(); ++c) {
            const size_t k = static_cast<size_t>(ch) * row.size() + c;
            if (shown[0][k] == shown[1][k])
                continue;
            indCompare::Difference d;
            d.sheet = title;
            // A blank number cell falls back to the 1-based channel number.
            const std::string number = numbers[static_cast<size_t>(ch)].empty()
                                           ? std::to_string(ch + 1)
                                           : numbers[static_cast<size_t>(ch)];
            d.row = numberCaption.empty() ? number : numberCaption + " " + number;
            d.column = c < header.size() ? SheetCaption(header[c].Text()) : std::string();
            d.valueA = shown[0][k];
            d.valueB = shown[1][k];
            d.entry = entry;
            d.category = row[c].category;
            d.id = row[c].id;
            d.index = ch;
            out.push_back(std::move(d));
        }
    return out;
}
