#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/cmcResult.h"
#include "link/indFleetWrite.h"
#include "link/indRadioSession.h"
#include "rules/indCompare.h"

class cmcTask;
class indWriteJob;

// The programming station: the write job on every radio plugged into any of several ports,
// one radio after another on each port and all ports at once, on timer tasks of the one
// thread. The image is checked once before any port opens. Each port then asks about once
// a second whether a radio answers; a radio that does is backed up, written and verified
// (the write job's own steps, each radio recorded by it with the source "station"), then
// the port waits for that radio to go away (no answer) before it takes the next. A radio
// whose serial number was written and verified in this run is passed over unless the
// dealer asked for radios to be written again. A radio locked with a clone password that was
// not given makes the station ask the dealer once (when the write job may ask), on a task of
// its own so that the other ports go on meanwhile; the answer serves every later radio of
// the run. Without asking, such a radio fails with the password's result. Stop ends each
// port after its current radio, never in the middle of a write.
class indStationJob {
public:
    using Port = indFleetWrite::Port;
    // Where a port stands, as its panel shows it.
    enum class State {
        Waiting,         // no radio answers; asked again about once a second
        BackingUp,       // a radio answered: its memory is read and kept
        Writing,         // ... written
        Verifying,       // ... read back and compared
        Verified,        // written and found as sent; waiting for it to be taken away
        Failed,          // the radio was not written, or not as sent (why); waiting for it to go
        AlreadyWritten,  // written in this run already: passed over; waiting for it to go
        Locked,          // locked with a clone password: the dealer is asked for it
        PortProblem,     // the port does not open or the cable echoes (why); tried each second
        Stopped,         // the port has ended
    };
    struct PortState {
        State state = State::Waiting;
        int32_t done = 0;  // bytes of the running step
        int32_t total = 0;
        std::string serial;  // the radio's serial number, once it answered
        int modelCode = 0;
        std::vector<uint8_t> info;  // its identification answer
        cmcResult result = cmcResult::Ok;
        std::string why;        // a failure or a port's problem in words
        std::string backup;     // the backup kept of the radio ("" none)
        int verified = 0;       // radios of this port written and verified
        int failed = 0;         // radios of this port that failed
        bool readBack = false;  // the last radio was read back (verification on)
        bool ended = false;     // the port takes no more radios
    };
    // What is worth a line: a port waiting for a radio, a radio found, its outcome, a
    // radio passed over, a port's problem, a port ended; port -1 with Stopped: all ended.
    enum class Event { Waiting, Found, Verified, Failed, AlreadyWritten, PortProblem, Stopped };
    using Events = std::function<void(int port, Event event)>;
    // Each time a port's state or progress changes.
    using Changed = std::function<void(int port)>;

    // The write job gives the checks, the questions, the settings, the backups and the record.
    explicit indStationJob(indWriteJob& write);
    ~indStationJob();
    indStationJob(const indStationJob&) = delete;
    indStationJob& operator=(const indStationJob&) = delete;

    void SetHighSpeed(bool on) { m_high = on; }
    // A radio already written in this run is written again when it comes back.
    void SetWriteAgain(bool on) { m_writeAgain = on; }
    // Stop once this many radios were written or failed (0: run until stopped).
    void SetRadios(int count) { m_radios = count; }
    // The pace of the questions while no radio is there (ms from one to the next).
    void SetIdlePeriod(int ms) { m_period = ms > 0 ? ms : 1000; }
    void SetEvents(Events events) { m_events = std::move(events); }
    void SetChanged(Changed changed) { m_changed = std::move(changed); }

    // The checks and the one confirmation naming the file and the ports, then every port.
    // Ok when the ports were started; Usage when none is given or two reach one device,
    // ChecksRefused or Cancelled when none was started, NotStarted when running.
    cmcResult Start(const std::vector<Port>& ports, const std::string& fileName);
    // Each port ends after its current radio; a port with none ends at once.
    void Stop();
    bool Running() const { return m_running; }
    bool Stopping() const { return m_stopping; }
    const std::vector<Port>& Ports() const { return m_ports; }
    const PortState& StateOf(int port) const;
    // Radios written and verified, and radios that failed, over every port.
    int Verified() const;
    int Failed() const;
    // What the write of a port's last radio changed against its backup, as the change list
    // shows it (empty when nothing was read before the write).
    std::vector<indCompare::Difference> ChangesOf(int port) const;
    // Ok while every radio taken was written and verified, else the first failure's result.
    cmcResult Status() const { return m_status; }
    // A failure or a port's problem in one line of words.
    static std::string Why(const PortState& state);
    // The confirmation's words.
    std::string ConfirmText(const std::vector<Port>& ports, const std::string& fileName) const;

private:
    class PortUi;
    struct Slot;
    static void OnTask(void* context, cmcTask* task);
    static void OnAsk(void* context, cmcTask* task);
    void Tick();
    void AskPassword();
    bool PasswordWanted(const indRadioSession::Outcome& out, const std::string& given) const;
    void Probe(size_t index);
    void ProbeGone(size_t index);
    void Ended(size_t index);
    void Radio(size_t index, const indRadioSession::Outcome& out);
    void Set(size_t index, State state, Event event);
    void Show(size_t index);
    void Finish(size_t index);

    indWriteJob& m_write;
    bool m_high = true;
    bool m_writeAgain = false;
    int m_radios = 0;
    int m_period = 1000;
    Events m_events;
    Changed m_changed;
    std::vector<Port> m_ports;
    std::vector<std::unique_ptr<Slot>> m_slots;
    std::set<std::string> m_written;  // serial numbers written and verified in this run
    int m_taken = 0;                  // radios written or failed in this run
    cmcResult m_status = cmcResult::Ok;
    bool m_running = false;
    bool m_stopping = false;
    std::string m_password;   // the clone password radios get (given, or answered once)
    bool m_answered = false;  // ... and it was the dealer's answer
    bool m_asking = false;    // the dealer is being asked for it
    cmcTask* m_task = nullptr;
    cmcTask* m_askTask = nullptr;
};
