/*
 * Runs the programming station from the terminal. Run sets up an indStationJob and routes its port
 * events through Line into the report. It installs SIGINT and SIGTERM handlers that only set a
 * flag, then spins the loop until the job stops, the loop's predicate turning the flag into one
 * Stop call. The old handlers are restored before the summary line and the verified and failed
 * counts go to the report.
 */
#include "cli/CliStation.h"

#include <climits>
#include <csignal>
#include <cstdio>

#include "cli/CliReport.h"
#include "jobs/indWriteJob.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/LoopTimerHost.h"
#include "rules/indInfoCells.h"

namespace {

// Set by the signal handler and read by the loop predicate; volatile sig_atomic_t is the type a
// handler may write.
volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int)
{
    g_stop = 1;
}

std::string Text(int line)
{
    return g_GTex->GetLine("GI_Mess_Cli_Station", line);
}

}  // namespace

std::string CliStation::Line(const indStationJob& station, int port, indStationJob::Event event)
{
    using E = indStationJob::Event;
    const indStationJob::PortState& st = station.StateOf(port);
    const std::string& name = station.Ports()[static_cast<size_t>(port)].name;
    const std::string serial = st.serial.empty() ? Text(9) : st.serial;
    switch (event) {
        case E::Waiting:
            return OvlFormat(Text(0), {name});
        case E::Found:
            return OvlFormat(Text(1),
                             {name, serial, indInfoCells::ModelName(st.info, st.modelCode)});
        case E::Verified:
            return OvlFormat(Text(st.readBack ? 2 : 8), {name, serial});
        case E::Failed:
            return OvlFormat(Text(3), {name, serial, indStationJob::Why(st)});
        case E::AlreadyWritten:
            return OvlFormat(Text(4), {name, serial});
        case E::PortProblem:
            return OvlFormat(Text(5), {name, indStationJob::Why(st)});
        case E::Stopped:
            return OvlFormat(Text(6), {name});
    }
    return {};
}

cmcResult CliStation::Run(const std::vector<Port>& ports, indWriteJob& job, const std::string& file)
{
    indStationJob station(job);
    station.SetHighSpeed(m_high);
    station.SetWriteAgain(m_writeAgain);
    station.SetRadios(m_radios);
    station.SetEvents([&](int port, indStationJob::Event event) {
        // Events with a negative port are not printed.
        if (port >= 0)
            m_report.Line(Line(station, port, event));
    });
    // Ctrl+C or a service manager's stop: each port ends after its current radio, so no
    // radio is left half written.
    g_stop = 0;
    struct sigaction stop {
    }, oldInt{}, oldTerm{};
    stop.sa_handler = &OnStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &oldInt);
    sigaction(SIGTERM, &stop, &oldTerm);
    const cmcResult started = station.Start(ports, file);
    if (started == cmcResult::Ok)
        m_loop.RunUntil(
            [&] {
                if (g_stop && !station.Stopping()) {
                    m_report.Line(Text(7));
                    station.Stop();
                }
                return !station.Running();
            },
            UINT32_MAX);
    // The previous handlers are restored even when the start failed.
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    if (started != cmcResult::Ok)
        return started;
    // The summary line goes to the terminal, and the two counts go into the JSON object as
    // numbers.
    m_report.Line(OvlFormat(Text(10), {station.Verified(), station.Failed()}));
    m_report.Raw("verified", std::to_string(station.Verified()));
    m_report.Raw("failed", std::to_string(station.Failed()));
    return station.Status();
}
