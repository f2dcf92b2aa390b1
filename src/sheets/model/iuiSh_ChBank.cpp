/*
 * Shows the channels of one bank as a loop of rows. SetParameter reads the bank number, then takes
 * the bank's first channel and its size from the model's working image. ApplyRowDirective sizes
 * the LoopFrom loop from those. ScanRows locks the new-channel row out of selection, and Build
 * reserves spare rows so later add and remove events change rows in place. Show records whether
 * this copy is the one on screen, and HandleEvent uses that to decide whether to answer bank
 * queries and to follow row events.
 */
#include "sheets/model/iuiSh_ChBank.h"

#include <algorithm>
#include <cstdlib>

#include "common/EventIds.h"
#include "common/cmcEeprom.h"
#include "common/cmcEvMan.h"
#include "model/datChBanks.h"
#include "rules/indRulesHost.h"
#include "sheets/model/cmcScrBlock.h"

namespace {
bool StartsWith(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}
}  // namespace

std::string iuiSh_ChBank::SetParameter(const std::string& parameter)
{
    const std::string result = cuiSheet::SetParameter(parameter);
    const cmcScrBlock block(parameter);
    if (block.Command() == "Bank" && !block.Arg(0).empty())
        m_bank = std::clamp(std::atoi(block.Arg(0).c_str()), 0, kDatBanks - 1);
    if (indRulesHost* host = ModelHost()) {
        const cmcEeprom& image = host->WorkImage();
        // Capping the first channel at kMaxChannels keeps kMaxChannels - m_firstChannel at zero or
        // more, so the clamp on the next line always has a valid range.
        m_firstChannel = std::min(datChannelsBefore(image, m_bank), kMaxChannels);
        // Counts past the stored channels have no records: the sheet never shows them.
        m_channelCount = std::clamp(datBankSize(image, m_bank), 0, kMaxChannels - m_firstChannel);
    }
    return result;
}

void iuiSh_ChBank::Show()
{
    // Set before cuiSheet::Show runs, so a printed or popup copy never answers kBankOnScreen
    // queries and ignores add and remove events.
    m_onScreen = !IsPrinting() && !PopupMode();
    cuiSheet::Show();
    if (g_EvMan)
        g_EvMan->Send(ev::kImageChanged);
}

void iuiSh_ChBank::ApplyRowDirective(std::string_view group)
{
    int n = 0;
    if (StartsWith(group, "LoopFrom") && !DirectiveNumber(group, &n)) {
        m_loopStart = m_currentLine;
        // On screen one row more than there are channels: the new-channel row.
        m_loopCount = IsPrinting() ? m_channelCount : m_channelCount + 1;
        // Never below 1, so the index m_loopRow + m_loopRows - 1 used in ScanRows never falls
        // before the loop row.
        m_loopRows = std::max(m_loopCount, 1);
        // Only the first LoopFrom records the loop row, because ScanRows resets it to -1 before
        // each scan.
        if (m_loopRow < 0)
            m_loopRow = static_cast<int>(m_rows.size());
        return;
    }
    cuiSheet::ApplyRowDirective(group);
}

void iuiSh_ChBank::ScanRows(const std::string& entry)
{
    m_loopRow = -1;
    cuiSheet::ScanRows(entry);
    // Every row may join a multi-selection except the new-channel row.
    for (clsSheeRowAtr& row : m_rows)
        row.selectable = true;
    if (!IsPrinting() && m_loopRow >= 0) {
        // Example: with the loop row at 2 and 4 loop rows, row 5 is the new-channel row.
        const size_t last = static_cast<size_t>(m_loopRow + m_loopRows - 1);
        if (last < m_rows.size())
            m_rows[last].selectable = false;
    }
}

void iuiSh_ChBank::Build()
{
    cuiSheet::Build();
    // Room for every channel the bank can still get, so that rows are only ever shown or
    // hidden, never built again.
    const int more = IsPrinting() ? 0 : kMaxChannels - m_firstChannel - m_channelCount;
    PrepareSpareRows(m_rowCount + std::max(0, more));
}

void iuiSh_ChBank::BeforeRow(int row)
{
    // The first loop counter starts at the bank's first channel, so the loop rows are numbered
    // from there.
    if (row == m_loopRow)
        m_counters[0] = m_firstChannel;
}

void iuiSh_ChBank::BeforeCell(int, int) {}

bool iuiSh_ChBank::IsPrintable()
{
    return cuiSheet::IsPrintable() && m_channelCount > 0;
}

void iuiSh_ChBank::HandleEvent(const cmcEvent& event)
{
    switch (event.id) {
        case ev::kQueryBankSelection:
            // Answers either when the asker names this very sheet, compared as a cuiSheet pointer,
            // or when it asks for the bank on screen.
            if ((event.arg2 == ev::kBankOfAsker &&
                 event.arg1 == reinterpret_cast<intptr_t>(static_cast<cuiSheet*>(this))) ||
                (event.arg2 == ev::kBankOnScreen && m_onScreen)) {
                if (g_EvMan)
                    g_EvMan->Answer(m_bank, m_firstChannel);
            }
            return;
        case ev::kAddRows:
        case ev::kRemoveRows: {
            // Only the sheet on screen shows the bank being edited; A1 rows (0 means 1).
            if (!m_onScreen)
                return;
            const intptr_t n = event.arg1 > 0 ? event.arg1 : 1;
            for (intptr_t i = 0; i < n; ++i) {
                if (event.id == ev::kAddRows) {
                    // Stops at the first failure, so the channel count matches the rows actually
                    // added.
                    if (!AddGridRow())
                        break;
                    ++m_channelCount;
                } else {
                    // Each removal takes the row at m_loopRow. It stops once no channels remain or
                    // the grid refuses.
                    if (m_channelCount <= 0 || !RemoveGridRow(m_loopRow))
                        break;
                    --m_channelCount;
                }
            }
            return;
        }
        default:
            cuiSheet::HandleEvent(event);
    }
}
