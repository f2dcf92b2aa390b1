#pragma once
#include <string>
#include <vector>

#include "common/cmcResult.h"
#include "jobs/indStationJob.h"

class CliReport;
class indWriteJob;
namespace plat {
class LoopTimerHost;
}

// The command line's programming station: runs the station job on the ports given until
// SIGINT or SIGTERM (each port ends after its current radio) or until the radios asked for
// were taken, printing a line per radio event as it happens and a summary at the end.
class CliStation {
public:
    using Port = indStationJob::Port;

    CliStation(plat::LoopTimerHost& loop, CliReport& report) : m_loop(loop), m_report(report) {}
    void SetHighSpeed(bool on) { m_high = on; }
    void SetWriteAgain(bool on) { m_writeAgain = on; }
    void SetRadios(int count) { m_radios = count; }

    // Ok when every radio taken was written and verified, else the first failure's result,
    // or why the station did not start.
    cmcResult Run(const std::vector<Port>& ports, indWriteJob& job, const std::string& file);

    // The line of an event on a port.
    static std::string Line(const indStationJob& station, int port, indStationJob::Event event);

private:
    plat::LoopTimerHost& m_loop;
    CliReport& m_report;
    bool m_high = true;
    bool m_writeAgain = false;
    int m_radios = 0;
};
