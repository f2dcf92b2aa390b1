#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/cmcEeprom.h"
#include "common/cmcResult.h"
#include "link/ICloneUi.h"
#include "link/dst_CDrv_Result.h"

class indCloneMan;

// One radio job as one whole operation: identify; read (kept as a backup); read for a
// comparison; or write (a backup read first, the change list for the dealer to confirm,
// the write, and a read-back to verify it). Every front end (the window, the command line,
// the fleet writer) runs its radio jobs here, so the steps and their order are written
// once. A job ends in exactly one completion with a typed outcome: what happened, at which
// step, who the radio is and, for a verification, where its memory differs. The session
// shows no box: it words the failure, the caller decides how to show it, after the
// progress display has closed. The clone password is given once per job and goes with
// every step of it.
class indRadioSession : private ICloneUi {
public:
    enum class Job { None, Identify, Read, Compare, Write };
    // The step a job is at, and where it ended.
    enum class Phase {
        None,
        Identifying,
        BackingUp,
        Confirming,
        Writing,
        Verifying,
        Reading,
        Done
    };

    // Who the radio is, as the caller's identification check learnt it.
    struct Identity {
        bool identified = false;
        int modelCode = 0;
        int subCode = 0;
        std::vector<uint8_t> info;  // the identification answer after the two codes
        int32_t readEnd = 0;        // the last address a read of it takes
        bool passwordForRead = false;
        bool passwordForWrite = false;
    };
    struct Range {
        int32_t first = 0;
        int32_t last = 0;
    };
    // An image that an outcome carries: copied with it.
    struct Image : cmcEeprom {
        Image() = default;
        Image(const Image& other) : cmcEeprom() { Assign(other); }
        Image& operator=(const Image& other)
        {
            if (this != &other)
                Assign(other);
            return *this;
        }
    };
    struct Outcome {
        Job job = Job::None;
        cmcResult result = cmcResult::Ok;
        Phase phase = Phase::None;
        Identity radio;
        Image image;           // read and compare: the radio's memory; write: the read-back
        Image before;          // write: the radio's memory before the write (when read)
        std::string backup;    // the backup file kept of a read ("" none)
        bool written = false;  // write: the radio took the whole image
        Image sent;            // write: what was sent, over ranges
        std::vector<int32_t> ranges;
        std::vector<Range> differences;  // verification: written addresses that differ
        std::string message;             // the dealer's message for a failure ("" for none)
        bool Good() const { return result == cmcResult::Ok; }
    };

    // What the caller knows about radios and images; only identify is needed.
    struct Hooks {
        // The identification check: rejects the radio by setting r.result, else fills radio.
        std::function<void(dst_CDrv_Result& r, Identity& radio)> identify;
        // The read check of every read (may set r.result).
        std::function<void(dst_CDrv_Result& r)> readCheck;
        // The range list of a read of this radio: 0, or a result code that stops the job.
        std::function<int(const Identity& radio, std::vector<int32_t>& ranges)> readRanges;
        // Asks the dealer for the clone password when the radio wants one and none was
        // given; false stops the job.
        std::function<bool(bool write, std::string& password)> askPassword;
        // Keeps what a read found as a backup file of this radio: its path, "" when it could
        // not.
        std::function<std::string(const Identity& radio, const cmcEeprom& received)> keepBackup;
        // Makes the image to write and its range list once the radio is known.
        std::function<void(const Identity& radio, cmcEeprom& image, std::vector<int32_t>& ranges)>
            prepare;
        // A write's questions once the radio answered (false stops the job); the radio is
        // asked again after them, since the dealer may have taken long.
        std::function<bool(const Identity& radio)> proceed;
        // The change list: what the radio holds and what it will hold; true writes.
        std::function<bool(const cmcEeprom& radio, const cmcEeprom& expected)> confirm;
    };
    struct Options {
        bool backup = true;        // a write reads the radio first and keeps it as a backup
        bool backupNeeded = true;  // ... and stops when the backup cannot be kept
        bool confirm = true;       // a write asks the confirm hook (with the radio's memory)
        bool verify = true;        // a write reads the radio back
        // An identification only: asked on the line the last job left open (the manager's
        // KeepLine), its answer waited this long (0, or no line open: the full one).
        int askMs = 0;
    };
    using Completion = std::function<void(const Outcome&)>;

    // Runs jobs on man; ui (may be null) sees one progress display for the whole job.
    indRadioSession(indCloneMan& man, ICloneUi* ui);
    // Gives the manager back its checks, window and words. A session is let go with a job
    // running only when the manager goes with it (the program's end, another port).
    ~indRadioSession() override;
    indRadioSession(const indRadioSession&) = delete;
    indRadioSession& operator=(const indRadioSession&) = delete;

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    void SetOptions(const Options& options) { m_options = options; }
    const Options& GetOptions() const { return m_options; }
    // The clone password of the next job ("" none: the askPassword hook is asked if needed).
    void SetPassword(const std::string& text) { m_password = text; }

    // Each starts a job; false (and no completion) when a job or the link is busy.
    bool Identify(Completion done) { return Start(Job::Identify, std::move(done)); }
    bool Read(Completion done) { return Start(Job::Read, std::move(done)); }
    bool Compare(Completion done) { return Start(Job::Compare, std::move(done)); }
    bool Write(Completion done) { return Start(Job::Write, std::move(done)); }
    bool Busy() const { return m_job != Job::None; }
    Phase CurrentPhase() const { return m_phase; }
    // The outcome of the last job (also after its completion returned).
    const Outcome& Last() const { return m_out; }

    // Written addresses of ranges (terminated list) where back differs from image.
    static std::vector<Range> Differences(const cmcEeprom& image, const cmcEeprom& back,
                                          const std::vector<int32_t>& ranges, int32_t last);
    // What the radio holds after a write of image's ranges over radio.
    static void Expected(const cmcEeprom& radio, const cmcEeprom& image,
                         const std::vector<int32_t>& ranges, cmcEeprom& expected);

private:
    enum class Step {
        Connect,
        Proceed,
        Password,
        Backup,
        Confirm,
        Reconnect,
        Write,
        VerifyConnect,
        VerifyRead,
        Read,
        Finish
    };
    bool Start(Job job, Completion done);
    static void OnLink(void* context, dst_CDrv_Result* result);
    static void OnIdentify(void* context, dst_CDrv_Result* result);
    static void OnReadCheck(void* context, dst_CDrv_Result* result);
    void Link(dst_CDrv_Result* result);
    void Run();
    bool Step1();
    bool StartRead();
    void SetPhase(Phase phase);
    bool Ask(const std::function<bool()>& question);
    void Fail(cmcResult result, const std::string& message = {});
    void Finish();
    void UsePassword();

    // The manager's window: enabling and progress are the session's for the whole job.
    void EnableMainWindow(bool enabled) override;
    void FocusMainWindow() override {}
    void ShowProgress() override {}
    void UpdateProgress(int32_t done, int32_t total) override;
    void CloseProgress() override {}

    indCloneMan& m_man;
    ICloneUi* m_ui;
    Hooks m_hooks;
    Options m_options;
    std::string m_password;
    std::string m_jobPassword;
    Completion m_done;
    Job m_job = Job::None;
    Phase m_phase = Phase::None;
    Step m_step = Step::Connect;
    Outcome m_out;
    cmcEeprom m_image;
    std::vector<int32_t> m_ranges;
    std::vector<int32_t> m_readRanges;
};
