#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/cmcEeprom.h"
#include "link/dst_CDrv_Result.h"
#include "link/indRadioSession.h"

class cmcTask;
class ICloneUi;
class indCloneMan;

// Writes one image into several radios, all at once (or one after another when asked), on
// timer tasks of the one thread: each radio's job (identified, written and read back to
// verify what it now holds) is a radio session of its own, on a clone manager and port of
// its own, so radios never share state and one that fails or stalls neither stops nor
// slows the others. No radio shows a box: each outcome is kept in words for the caller, and
// each radio's step and bytes are reported as they move. The command line runs it to its
// end; the window shows its rows as they change.
class indFleetWrite {
public:
    struct Port {
        int number = 0;      // when device is empty
        std::string device;  // a device path
        std::string name;    // as the user gave it
    };
    struct Outcome {
        int model = 0;                     // 0: not identified
        cmcResult result = cmcResult::Ok;  // the radio's job (VerifyFailed: it differs)
        int verify = -1;                   // -1 not verified, 0 verified, 1 differs
        int32_t firstDifference = -1;
        indRadioSession::Phase phase = indRadioSession::Phase::None;  // where it ended
        std::string message;                              // the failure in words ("" for none)
        std::vector<uint8_t> info;                        // the radio's identification answer
        std::vector<indRadioSession::Range> differences;  // where the read-back differs
        indRadioSession::Image sent;                      // what was written to it, over the ranges
        std::vector<int32_t> ranges;
        indRadioSession::Image readBack;  // what the radio held after the write (when it differs)
        indRadioSession::Image before;    // what it held before (when backed up)
        std::string backup;               // the backup file kept of it ("" none)
        // Written, and not found to differ (unverified only when verification is off).
        bool Good() const { return result == cmcResult::Ok && verify != 1; }
    };
    // What the caller's identification check learnt of a radio it accepted.
    struct Radio {
        int model = 0;
        int32_t readEnd = 0;         // the last address a read of it takes
        bool wantsPassword = false;  // for a write
    };
    // The caller's checks: the identification check rejects a radio by setting the result
    // code and fills the radio for one it accepts; the read check is the clone read's.
    using IdentifyCheck = std::function<void(dst_CDrv_Result* result, Radio& radio)>;
    using ReadCheck = std::function<void(dst_CDrv_Result* result)>;
    // After each radio (its index), and once more with -1 when all are done.
    using Progress = std::function<void(int index)>;
    // Where a radio's job stands: its step and the bytes of that step moved so far.
    struct Live {
        indRadioSession::Phase phase = indRadioSession::Phase::None;
        int32_t done = 0;
        int32_t total = 0;
        bool started = false;
        bool ended = false;
    };
    // Each time a radio changes step or moves bytes (its index).
    using RadioProgress = std::function<void(int index, const Live& live)>;

    // Two of a list's ports that reach one device: the same name twice, or two names (a
    // by-id link and its target, a port number and its device) of one device node.
    struct SamePort {
        int first = -1;
        int second = -1;
        bool Found() const { return first >= 0; }
    };
    static SamePort FindSamePort(const std::vector<Port>& ports);
    // The refusal in words ("" when the ports are all different).
    static std::string SamePortMessage(const std::vector<Port>& ports, const SamePort& same);

    explicit indFleetWrite(ICloneUi* ui);
    ~indFleetWrite();
    indFleetWrite(const indFleetWrite&) = delete;
    indFleetWrite& operator=(const indFleetWrite&) = delete;

    void SetChecks(IdentifyCheck identify, ReadCheck read);
    // Makes the image and range list to write once a radio was identified (it may depend on
    // the radio); without it every radio gets the image given to Start.
    using Prepare = std::function<void(cmcEeprom& image, std::vector<int32_t>& ranges)>;
    void SetPrepare(Prepare prepare) { m_prepare = std::move(prepare); }
    void SetHighSpeed(bool on) { m_high = on; }
    // Reads each radio back after its write and compares (on unless turned off).
    void SetVerify(bool on) { m_verify = on; }
    // The size of the images the radios' reads fill (0: that of the image to write).
    void SetImageSize(int32_t size) { m_imageSize = size; }
    // The clone password for every step of each radio's job ("": none).
    void SetPassword(const std::string& text);
    // One radio after another, as a batch of old, instead of all at once. Each radio then
    // shows the caller's progress display and disables its window as a single write does.
    void SetOneAtATime(bool on) { m_oneAtATime = on; }
    // Each radio is read and kept as a backup before it is written; a radio whose backup
    // cannot be kept is not written. The hook keeps it: its path, "" when it could not.
    using KeepBackup = std::function<std::string(int index, const indRadioSession::Identity& radio,
                                                 const cmcEeprom& received)>;
    void SetBackup(KeepBackup keep) { m_keepBackup = std::move(keep); }
    bool OneAtATime() const { return m_oneAtATime; }
    void SetRadioProgress(RadioProgress progress) { m_radioProgress = std::move(progress); }

    // Starts every radio (or the first); false when running already, there is no port or two
    // ports reach one device.
    bool Start(const std::vector<Port>& ports, const cmcEeprom& image, const int32_t* ranges,
               Progress progress);
    // The same with the prepare step making each radio's image.
    bool Start(const std::vector<Port>& ports, Progress progress);
    bool Running() const { return m_running; }
    const std::vector<Port>& Ports() const { return m_ports; }
    // Each radio's outcome: whole once the radio is reported, its model and identification
    // answer already once it was identified.
    const std::vector<Outcome>& Outcomes() const { return m_outcomes; }
    const Live& LiveOf(int index) const { return m_radios[static_cast<size_t>(index)].live; }
    // Ok when every radio was written and verified, else the result of the first that failed.
    cmcResult Status() const;
    // How many radios were written and not found to differ, and whether any of those went
    // unverified (verification off), for the summaries.
    struct Tally {
        int good = 0;
        bool unverified = false;
    };
    static Tally Count(const std::vector<Outcome>& outcomes);

private:
    class RadioUi;
    // One radio's job: its manager and session live while it runs and are let go from the
    // task, never from inside their own callbacks.
    struct Slot {
        enum class State { Waiting, Running, Ended, Reported };
        State state = State::Waiting;
        Live live;
        std::unique_ptr<RadioUi> ui;
        std::unique_ptr<indCloneMan> man;
        std::unique_ptr<indRadioSession> session;
        Slot();
        ~Slot();
        Slot(Slot&&) noexcept;
    };

    static void OnTask(void* context, cmcTask* task);
    void Tick();
    void Begin(size_t index);
    void Done(size_t index, const indRadioSession::Outcome& out);
    void Moved(size_t index);

    ICloneUi* m_ui;
    IdentifyCheck m_identify;
    ReadCheck m_read;
    Prepare m_prepare;
    KeepBackup m_keepBackup;
    bool m_high = true;
    bool m_verify = true;
    bool m_oneAtATime = false;
    int32_t m_imageSize = 0;
    std::string m_passwordText;

    std::vector<Port> m_ports;
    std::vector<Outcome> m_outcomes;
    cmcEeprom m_image;
    std::vector<int32_t> m_ranges;
    Progress m_progress;
    RadioProgress m_radioProgress;
    std::vector<Slot> m_radios;
    bool m_running = false;
    cmcTask* m_task = nullptr;
};
