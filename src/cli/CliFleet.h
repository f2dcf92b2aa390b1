#pragma once
#include <string>
#include <vector>

#include "common/cmcResult.h"
#include "link/indFleetWrite.h"

class ICloneUi;
class indWriteJob;
namespace plat {
class LoopTimerHost;
}

// The command line's fleet write: runs the fleet job to its end, every radio at once unless
// one at a time is asked for, and prints a line per radio as it finishes (with its backup),
// then a summary, on standard output.
class CliFleet {
public:
    using Port = indFleetWrite::Port;
    using Outcome = indFleetWrite::Outcome;

    CliFleet(plat::LoopTimerHost& loop, ICloneUi* ui) : m_loop(loop), m_ui(ui) {}
    void SetHighSpeed(bool on) { m_high = on; }
    void SetOneAtATime(bool on) { m_oneAtATime = on; }

    // Writes the document's image of job, as a clone write sends it, into every port.
    // Ok when every radio was written (and verified), else the result of the first radio
    // that failed, or why none was started.
    cmcResult Run(const std::vector<Port>& ports, indWriteJob& job, const std::string& file);

    // The line for one radio (index from 0), and the summary.
    static std::string Line(int index, int count, const Port& port, const Outcome& o);
    static std::string Summary(const std::vector<Port>& ports, const std::vector<Outcome>& outs);

private:
    plat::LoopTimerHost& m_loop;
    ICloneUi* m_ui;
    bool m_high = true;
    bool m_oneAtATime = false;
};
