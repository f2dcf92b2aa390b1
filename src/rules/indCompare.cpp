/*
 * Compares two images setting by setting: every cell of the chosen sheets is drawn through the
 * rules once per image, with the host's working image holding each image in turn. SettingsSheets
 * picks which sheets take part, and Run collects the differing cells that indKept shows.
 * Everything runs the settings compare, adds the channel compare, and drops repeated settings. The
 * working image is copied before the loop and assigned back afterwards, so callers see it
 * unchanged.
 */
#include "rules/indCompare.h"

#include <algorithm>
#include <vector>

#include "cells/cmcCellObj.h"
#include "cells/cmcSheetEntry.h"
#include "common/cmcEeprom.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "rules/indActiveCell.h"
#include "rules/indChannelCompare.h"
#include "rules/indKept.h"
#include "rules/indPages.h"
#include "rules/indRulesHost.h"

std::vector<std::string> indCompare::SettingsSheets(cmcGTex& texts)
{
    std::vector<std::string> sheets;
    // Names are trimmed; blank lines and names with no "_Cells" text are skipped.
    for (const std::string& line : txt::Split(texts.GetLines("GI_CompareSheetList"), '\n')) {
        const std::string name = txt::Trim(line);
        if (!name.empty() && texts.HasKey(name + "_Cells"))
            sheets.push_back(name);
    }
    return sheets;
}

std::vector<indCompare::Difference> indCompare::Run(indActiveCell& rules, cmcGTex& texts,
                                                    const cmcEeprom& a, const cmcEeprom& b,
                                                    const std::vector<std::string>& sheets)
{
    std::vector<Difference> out;
    // Either image may be the host's working image itself, which the loop below overwrites
    // with the other: the compare runs on copies.
    cmcEeprom imageA, imageB;
    imageA.Assign(a);
    imageB.Assign(b);
    cmcEeprom& work = rules.Host().WorkImage();
    cmcEeprom kept;
    kept.Assign(work);
    for (const std::string& entry : sheets) {
        cmcSheetEntry sheet(texts, entry);
        const auto rows = sheet.Rows();
        if (rows.empty())
            continue;
        const std::string& title = sheet.Title();
        std::vector<std::string> textsA, textsB;
        // Pass 0 draws on A and pass 1 on B, both over the same rows in the same row-major order,
        // so index k names the same cell in textsA and textsB.
        for (int pass = 0; pass < 2; ++pass) {
            work.Assign(pass == 0 ? imageA : imageB);
            std::vector<std::string>& into = pass == 0 ? textsA : textsB;
            for (const auto& row : rows)
                for (const cmcCellObj& cell : row)
                    into.push_back(cell.id == kNoId || cell.id == CL_Null
                                       ? std::string()
                                       : rules.EvaluateText(cell, 0));
        }
        size_t k = 0;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c, ++k) {
                if (textsA[k] == textsB[k])
                    continue;
                // A setting nothing keeps is no difference a dealer can act on.
                if (!indKept::Shown(rows[r][c], rules.Host().MakerMode()))
                    continue;
                Difference d;
                d.sheet = title;
                d.row = rows[r].empty() ? std::string() : SheetCaption(rows[r][0].Text());
                // The column caption comes from the header row; a row longer than the header gives
                // an empty caption.
                d.column = c < rows[0].size() ? SheetCaption(rows[0][c].Text()) : std::string();
                d.valueA = textsA[k];
                d.valueB = textsB[k];
                d.entry = entry;
                d.category = rows[r][c].category;
                d.id = rows[r][c].id;
                d.index = rows[r][c].index;
                out.push_back(std::move(d));
            }
    }
    // The kept copy goes back into the working image; without this step the host would be left
    // holding image B.
    work.Assign(kept);
    return out;
}

std::vector<indCompare::Difference> indCompare::Everything(indActiveCell& rules, cmcGTex& texts,
                                                           const cmcEeprom& a, const cmcEeprom& b,
                                                           const std::string& modelTypeName)
{
    // The pages the tree offers for the model type; the digital timers when either image
    // opens them.
    const indPageState state{rules.Host().ModelType(), rules.Host().MakerMode(),
                             indPages::ExtendedAccess(a) || indPages::ExtendedAccess(b), false};
    std::vector<Difference> found =
        Run(rules, texts, a, b, indPages::Offered(texts, state, SettingsSheets(texts)));
    for (Difference& d : indChannelCompare::Run(rules, texts, a, b, modelTypeName))
        found.push_back(std::move(d));
    std::vector<Difference> out;
    for (Difference& d : found) {
        // A setting is the same when category, id and index all match. The first occurrence is
        // kept, so a settings sheet wins over the channel compare.
        const bool listed = std::any_of(out.begin(), out.end(), [&d](const Difference& e) {
            return e.category == d.category && e.id == d.id && e.index == d.index;
        });
        if (!listed)
            out.push_back(std::move(d));
    }
    return out;
}
