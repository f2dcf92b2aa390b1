/*
 * Edits one scan channel setting, chosen by which: the priority 1, priority 2 or transmit channel.
 * The setting is a mode from an overlay choice list, and the fixed-channel mode also needs a
 * channel picked from a bank's channel list. Run answers the choices that come back from the mode
 * list, the bank list and the channel list in turn, and otherwise hands the cell to a ChoiceCodec.
 * It writes mode, channel and the optional mode flag through the pointers given, and the cell
 * shows either the channel's position in its bank or the mode's name.
 */
#include "rules/ScanChannelCodec.h"

#include "cells/ChoiceCodec.h"
#include "cells/CodecProtocol.h"
#include "cells/ICellPopups.h"
#include "model/datChBanks.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "rules/BankChannelCodec.h"

// Any other value of which uses the priority 1 list.
const char* ScanChannelCodec::ModeList(int which)
{
    switch (which) {
        case kPriority2:
            return "GI_Sheet_Sel_ScanPrio2CH";
        case kTransmit:
            return "GI_Sheet_Sel_ScanTXCH";
        default:
            return "GI_Sheet_Sel_ScanPrio1CH";
    }
}

namespace {

void OpenChannels(const ScanChannelCodec& codec, cmcCellCapsule& capsule, int32_t bank,
                  int32_t channel, int& opened)
{
    // Turns the stored channel into a position within the bank; a channel outside it starts the
    // list at the first row.
    int32_t start = channel - datChannelsBefore(codec.image, bank);
    if (start < 0 || start >= datBankSize(codec.image, bank))
        start = 0;
    ICellPopups* popups = CodecProtocol::Popups(capsule);
    // Without a popup host nothing opens and opened is left as it was.
    if (popups == nullptr)
        return;
    popups->OpenModelChoiceList(capsule, FlexCHSel, start, CodecProtocol::Texts(capsule),
                                ScanChannelCodec::kChannelList,
                                BankChannelCodec::ListParameter(codec.listParameter, bank));
    opened = cmcCellCapsule::kResultPopup;
}

}  // namespace

int ScanChannelCodec::Run(cmcCellCapsule& capsule, int32_t* mode, int32_t* channel,
                          int32_t* modeFlag, int& repaint, int& opened) const
{
    const char* list = ModeList(which);
    int changed = 0;
    int32_t chosen = 0;
    if (CodecProtocol::ChoiceFor(capsule, Flex0, &chosen)) {
        *mode = chosen;
        changed = 1;
        if (chosen == kFixedChannel) {
            const int32_t holding = datBankOfChannel(image, *channel);
            // Opens on the bank holding the current channel, or on the codec's own bank when
            // datBankOfChannel gives kDatBanks or more.
            OpenChannels(*this, capsule, holding < kDatBanks ? holding : bank, *channel, opened);
        }
    } else if (CodecProtocol::ChoiceFor(capsule, FlexZoneSel, &chosen)) {
        // A valid bank with channels goes straight to its channel list; an empty or invalid choice
        // reopens the bank list at that entry.
        if (chosen >= 0 && chosen < kDatBanks && datBankSize(image, chosen) > 0)
            OpenChannels(*this, capsule, chosen, *channel, opened);
        else
            ChoiceCodec::OpenList(capsule, FlexZoneSel, chosen, kBankList, opened);
    } else if (CodecProtocol::ChoiceFor(capsule, FlexCHSel, &chosen)) {
        *channel = BankChannelCodec::ChosenChannel(image, capsule, chosen);
        changed = 1;
    } else if (capsule.context != nullptr) {
        return 0;
    } else {
        ChoiceCodec codec;
        codec.listName = list;
        changed = codec.Run(capsule, mode, repaint, opened);
    }
    // For priority 2 the flag follows the mode: any nonzero mode sets it to 1.
    if (changed && which == kPriority2 && modeFlag != nullptr)
        *modeFlag = *mode != 0 ? 1 : 0;

    if (opened != cmcCellCapsule::kResultEditor) {
        if (*mode == kFixedChannel) {
            const int32_t bank = datBankOfChannel(image, *channel);
            // Numbered from 1 within the bank: channel 17 with 10 channels in earlier banks shows
            // "8"; a channel in no bank shows its absolute number plus 1.
            const int32_t position =
                bank < kDatBanks ? *channel - datChannelsBefore(image, bank) : *channel;
            cmcGTex* texts = CodecProtocol::Texts(capsule);
            CodecProtocol::Show(
                capsule,
                txt::Format("%d%s", position + 1, texts ? texts->GetText("GI_AddCH").c_str() : ""));
        } else {
            CodecProtocol::Show(capsule, ChoiceCodec::NameOf(capsule.host, list, Flex0, *mode));
        }
    }
    return changed;
}
