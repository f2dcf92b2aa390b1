/*
 * Runs a fleet write from the terminal and turns each radio's outcome into one printed line. Run
 * wraps the given write job and UI in an indFleetJob, applies the speed and one-at-a-time
 * settings, and starts it with a progress callback. It then spins the loop host until the job
 * stops running and returns the job's status. The callback gets a radio's index when that radio
 * finishes, and prints its Line plus any failure words on standard error; a negative index marks
 * the end and prints the Summary. Line and Summary are static and read only the outcomes and the
 * overlay texts.
 */
#include "cli/CliFleet.h"

#include <climits>
#include <cstdio>

#include "jobs/indFleetJob.h"
#include "jobs/indWriteJob.h"
#include "model/indDocument.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/LoopTimerHost.h"
#include "platform/TextUtil.h"
#include "rules/indInfoCells.h"

std::string CliFleet::Line(int index, int count, const Port& port, const Outcome& o)
{
    const std::string model = o.model ? indInfoCells::ModelName(o.info, o.model)
                                      : g_GTex->GetLine("GI_Mess_Cli_Fleet", 6);
    // A radio found to differ was written: the verification column says how.
    const bool written = o.result == cmcResult::Ok || o.result == cmcResult::VerifyFailed;
    const std::string result =
        written
            ? g_GTex->GetLine("GI_Mess_Cli_Fleet", 1)
            : txt::Format(g_GTex->GetLine("GI_Mess_Cli_Fleet", 2).c_str(), cmcExitCode(o.result));
    const std::string verify = o.verify == 0 ? g_GTex->GetLine("GI_Mess_Cli_Fleet", 3)
                               : o.verify == 1
                                   ? txt::Format(g_GTex->GetLine("GI_Mess_Cli_Fleet", 5).c_str(),
                                                 static_cast<unsigned>(o.firstDifference))
                                   : g_GTex->GetLine("GI_Mess_Cli_Fleet", 4);
    // The index is shown counting from 1, so the third of five radios reads 3 and 5.
    return txt::Format(g_GTex->GetLine("GI_Mess_Cli_Fleet", 0).c_str(), index + 1, count,
                       port.name.c_str(), model.c_str(), result.c_str(), verify.c_str());
}

std::string CliFleet::Summary(const std::vector<Port>& ports, const std::vector<Outcome>& outs)
{
    // Outcomes and ports share indices, so ports must be at least as long as outs; ports COM3 and
    // COM5 failing give "COM3, COM5".
    std::string failed;
    for (size_t i = 0; i < outs.size(); ++i)
        if (!outs[i].Good()) {
            failed += failed.empty() ? "" : ", ";
            failed += ports[i].name;
        }
    const indFleetWrite::Tally tally = indFleetWrite::Count(outs);
    std::string text =
        txt::Format(g_GTex->GetLine("GI_Mess_Cli_Fleet", tally.unverified ? 9 : 7).c_str(),
                    tally.good, static_cast<int>(outs.size()));
    // The failed list goes on a second line only when some radio failed.
    if (!failed.empty())
        text += "\n" + txt::Format(g_GTex->GetLine("GI_Mess_Cli_Fleet", 8).c_str(), failed.c_str());
    return text;
}

cmcResult CliFleet::Run(const std::vector<Port>& ports, indWriteJob& job, const std::string& file)
{
    indFleetJob fleet(job, m_ui);
    fleet.SetHighSpeed(m_high);
    fleet.SetOneAtATime(m_oneAtATime);
    // A negative index marks the end of the batch and prints the summary instead of a radio's
    // line.
    const auto progress = [&](int index) {
        if (index >= 0) {
            const indFleetWrite::Outcome& o = fleet.Outcomes()[index];
            std::printf("%s\n",
                        Line(index, static_cast<int>(ports.size()), ports[index], o).c_str());
            // Why a radio failed, in words, after its line; the batch goes on. Radios finish
            // in any order, so the words name their radio.
            const std::string which =
                txt::Format(g_GTex->GetLine("GI_Mess_Cli_Fleet", 10).c_str(), index + 1,
                            static_cast<int>(ports.size()), ports[index].name.c_str());
            // A password failure prints the password-needed lines in place of the outcome's
            // message.
            if (o.result == cmcResult::Password)
                std::fprintf(stderr, "%s\n%s\n", which.c_str(),
                             g_GTex->GetLines("GI_Mess_Cli_PasswordNeeded").c_str());
            else if (!o.message.empty())
                std::fprintf(stderr, "error: %s\n%s\n", which.c_str(), o.message.c_str());
        } else {
            std::printf("%s\n", Summary(ports, fleet.Outcomes()).c_str());
        }
        // Flushed so each line shows as its radio finishes, even when standard output is a pipe.
        std::fflush(stdout);
    };
    // When the start fails, that result is returned at once and the loop is never run.
    if (const cmcResult started = fleet.Start(ports, file, progress); started != cmcResult::Ok)
        return started;
    // The loop runs, with the largest 32-bit value as its limit, until the predicate sees the job
    // no longer running.
    m_loop.RunUntil([&] { return !fleet.Running(); }, UINT32_MAX);
    return fleet.Status();
}
