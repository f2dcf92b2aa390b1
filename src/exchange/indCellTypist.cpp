/*
 * Drives one rules object over copies of cells: mode 0 reads what a cell shows, and mode 1 feeds
 * it an input carried in a capsule with the cell and its bank. Type reads the text, swaps "<-" for
 * the receive cell's shown value and runs the rules. It then judges the result with Shows. A tone
 * cell that still does not show the text gets a second try through Choose with the no-tone item.
 * Shows compares through indChannelCsv::Taken, so a value counts as taken by the same test the
 * channel import uses.
 */
#include "exchange/indCellTypist.h"

#include "cells/ChoiceCodec.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "exchange/indChannelCsv.h"
#include "platform/DecimalMark.h"
#include "platform/TextUtil.h"
#include "rules/ToneCodec.h"
#include "rules/indMemMapTable.h"
#include "rules/indRulesHost.h"

namespace {

// Only ASCII letters are raised; every other byte, including those of multi-byte characters,
// passes unchanged.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

indCellTypist::indCellTypist(indRulesHost& host) : m_rules(host) {}

std::string indCellTypist::Shown(const cmcCellObj& cell, int32_t bank)
{
    // The capsule wants a non-const cell, so the rules run on a copy and the caller's const cell
    // stays as given.
    cmcCellObj c = cell;
    cmcCellCapsule capsule;
    capsule.cell = &c;
    capsule.bank = bank;
    m_rules.Run(capsule, 0);
    return capsule.text;
}

std::string indCellTypist::Read(const cmcCellObj& cell, int32_t bank, const std::string& text)
{
    // The text is trimmed first, and the cell's current shown text tells DecimalCommaForCell
    // whether the cell holds a number.
    return AsCellReads(cell.id, txt::Trim(text), Shown(cell, bank));
}

std::string indCellTypist::AsCellReads(int32_t cellId, const std::string& text,
                                       const std::string& shownBefore)
{
    // A text cell keeps its commas, even while it is empty.
    if (const indMemMapRow* row = indMemMapTable::Find(cellId);
        row && (row->codec == mmCodec::TextCodec || row->codec == mmCodec::SegText))
        return text;
    return txt::DecimalCommaForCell(text, shownBefore);
}

bool indCellTypist::Shows(const cmcCellObj& cell, int32_t bank, const std::string& text,
                          const cmcCellObj* receive)
{
    const std::string shown = Shown(cell, bank);
    if (indChannelCsv::Taken(text, shown))
        return true;
    // A time typed without the unit its cell shows after it ("0.1" for "0.100 s").
    const std::string t = txt::Trim(shown);
    for (const char* unit : {" s", " ms", " min"}) {
        const std::string u = unit;
        // Only a text of digits and points gets the unit appended: "0.1" against "0.100 s" is
        // tried as "0.1 s", which Taken reduces to number "0.1" and rest "S" on both sides.
        if (t.size() > u.size() && t.compare(t.size() - u.size(), u.size(), u) == 0 &&
            txt::Trim(text).find_first_not_of("0123456789.") == std::string::npos &&
            indChannelCsv::Taken(txt::Trim(text) + u, t))
            return true;
    }
    // Reached only when no direct match was found: a cell showing "<-" takes either "<-" itself or
    // whatever the receive cell shows, as Taken judges it.
    if (!receive || t != "<-")
        return false;
    return txt::Trim(text) == "<-" || indChannelCsv::Taken(text, Shown(*receive, bank));
}

bool indCellTypist::Type(const cmcCellObj& cell, int32_t bank, const std::string& text,
                         const cmcCellObj* receive)
{
    std::string value = Read(cell, bank, text);
    // "<-" stands for the receive value of the cell before.
    if (receive && value == "<-")
        value = txt::Trim(Shown(*receive, bank));
    cmcCellObj c = cell;
    cmcCellCapsule capsule;
    capsule.cell = &c;
    capsule.bank = bank;
    // The capsule's own result is not read; whether the value was taken is judged afterwards by
    // what the cell shows.
    capsule.inputMode = cmcCellCapsule::kInputText;
    capsule.inputText = value;
    m_rules.Run(capsule, 1);
    if (Shows(cell, bank, value, receive))
        return true;
    // A tone is turned off by the tone list's name for no tone.
    if (IsTone(cell.id)) {
        indRulesHost& host = m_rules.Host();
        // The model type ToneCodec::kDigitalPmrModel names its tones from kToneListExUser, and
        // every other type uses kToneList, so the no-tone name is looked up in the list the model
        // uses.
        const char* list = host.ModelType() == ToneCodec::kDigitalPmrModel
                               ? ToneCodec::kToneListExUser
                               : ToneCodec::kToneList;
        if (Upper(value) == Upper(ChoiceCodec::NameOf(&host, list, Flex0, ToneCodec::kNoTone)))
            Choose(cell, bank, ToneCodec::kNoTone);
    }
    // Asked again because Choose may have changed what the cell shows.
    return Shows(cell, bank, value, receive);
}

void indCellTypist::Choose(const cmcCellObj& cell, int32_t bank, int32_t item)
{
    cmcCellObj c = cell;
    // The chosen item travels as a second capsule in context, its cell carrying Flex0 and the item
    // number as index; both are locals that only need to live until Run returns.
    cmcCellObj chosenItem;
    chosenItem.id = Flex0;
    chosenItem.index = item;
    cmcCellCapsule chosen;
    chosen.cell = &chosenItem;
    cmcCellCapsule capsule;
    capsule.cell = &c;
    capsule.bank = bank;
    capsule.inputMode = cmcCellCapsule::kInputChoice;
    capsule.context = &chosen;
    m_rules.Run(capsule, 1);
}

bool indCellTypist::IsTone(int32_t id)
{
    return id == CL_Mch_CTone_R || id == CL_Mch_CTone_T || id == CL_Mch_CTone_R_Pmr ||
           id == CL_Mch_CTone_T_Pmr;
}

bool indCellTypist::IsReceiveFrequency(int32_t id)
{
    return id == CL_Mch_FreqR || id == CL_Mch_FreqR_Pmr;
}

bool indCellTypist::IsTransmitOfPair(int32_t id)
{
    // Export and Import expect the receive cell of each of these to be the column just before it.
    return id == CL_Mch_FreqT || id == CL_Mch_FreqT_Pmr || id == CL_Mch_CTone_T ||
           id == CL_Mch_CTone_T_Pmr;
}
