// Clone read and write against the simulated radio on a pseudo-terminal, the radio pacing
// every byte at the line's rate; and a fleet of four such radios written at once. Reported as
// ratios to the time the bytes need on the line (10 bits per byte): "transfer" from the request to
// the end, "whole" including the mode script, the port openings and the echo probe.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SimProcess.h"
#include "common/cmcTask.h"
#include "exchange/indHeadlessHost.h"
#include "jobs/ScriptedJobQuestions.h"
#include "jobs/indStationJob.h"
#include "jobs/indWriteJob.h"
#include "link/cmcComm.h"
#include "link/indCloneMan.h"
#include "link/indFleetWrite.h"
#include "model/datCh.h"
#include "model/indBackups.h"
#include "model/indDocument.h"
#include "overlay/cmcGTex.h"
#include "platform/IClock.h"
#include "platform/LoopTimerHost.h"
#include "platform/Services.h"
#include "rules/indActiveCell.h"

namespace {

constexpr int32_t kImage = 0x1D00;

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Finished {
    bool done = false;
    int result = -1;
    static void Call(void* context, dst_CDrv_Result* r)
    {
        auto* f = static_cast<Finished*>(context);
        f->done = true;
        f->result = r->result;
    }
};

void Accept(void*, dst_CDrv_Result*) {}

// The real clock and a loop of timers for one benchmark, handed back when it ends (also when
// it stops early with an error).
struct LoopServices {
    plat::SteadyClock clock;
    plat::LoopTimerHost loop;
    LoopServices()
    {
        plat::Get().clock = &clock;
        plat::Get().timers = &loop;
    }
    ~LoopServices()
    {
        plat::Get().clock = nullptr;
        plat::Get().timers = nullptr;
    }
};

// The simulated radio's clone file, one per benchmark process.
std::string RadioFile(int n = 0)
{
    return "/tmp/bench-radiosim-" + std::to_string(getpid()) + (n ? "-" + std::to_string(n) : "") +
           ".clone";
}

// A clone manager set up for the simulated radio on its pseudo-terminal.
void Configure(indCloneMan& man, const SimProcess& radio, bool high)
{
    man.SetCodes(0, 0);
    man.SetImageSize(kImage);
    man.SetChecks(&Accept, nullptr, &Accept, nullptr);
    man.SetPort(0, radio.path());
    man.SetHighSpeed(high);
}

// Makes image one whose byte at a is a * step.
void Fill(cmcEeprom& image, int step)
{
    image.SetSize(kImage);
    for (int32_t a = 0; a < kImage; ++a)
        image.SetByte(a, static_cast<uint8_t>(a * step));
}

// The figures that matter, printed in words once every benchmark has run.
struct Summary {
    std::vector<std::string> lines;
    ~Summary()
    {
        if (lines.empty())
            return;
        std::printf("\nLink figures:\n");
        for (const std::string& l : lines)
            std::printf("  %s\n", l.c_str());
        std::fflush(stdout);
    }
    void Add(const char* format, double a, double b = 0)
    {
        char text[256];
        std::snprintf(text, sizeof text, format, a, b);
        lines.emplace_back(text);
    }
};
Summary g_summary;

void Transfer(benchmark::State& state)
{
    const bool write = state.range(0) != 0;
    const bool high = state.range(1) != 0;
    const int baud = high ? 38400 : 9600;

    LoopServices services;
    plat::LoopTimerHost& loop = services.loop;

    double transferRatio = 0, wholeRatio = 0;
    for (auto _ : state) {
        SimProcess radio({}, true, RadioFile());
        if (!radio.ok()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }

        indCloneMan man;
        Configure(man, radio, high);
        cmcEeprom image;
        Fill(image, 5);
        const int32_t readRanges[] = {0x0000, 0x077F, 1, 0};
        const int32_t writeRanges[] = {0x0100, 0x077F, 1, 0};

        Finished f;
        const double start = Now();
        const bool started = write ? man.Write(image, writeRanges, &Finished::Call, &f)
                                   : man.Read(readRanges, &Finished::Call, &f);
        double requestAt = 0;
        int32_t bytesBefore = 0, bytesAll = 0;
        // The request leaves in the step that ends the opening's waits: the transfer starts
        // with the request state or the one that follows it.
        const int request = write ? cmcCloneDrv::StWriteRequest : cmcCloneDrv::StReadRequest;
        loop.RunUntil(
            [&] {
                const int s = man.Driver().State();
                if (requestAt == 0 && (s == request || s == request + 1)) {
                    requestAt = Now();
                    bytesBefore = man.Driver().RawBytes();
                }
                if (man.Driver().IsBusy())
                    bytesAll = man.Driver().RawBytes();
                return f.done;
            },
            120000);
        const double end = Now();
        radio.Stop();
        if (!started || f.result != 0) {
            state.SkipWithError("the transfer failed");
            return;
        }
        const double lineTransfer = (bytesAll - bytesBefore) * 10.0 / baud;
        const double lineWhole = bytesAll * 10.0 / baud;
        transferRatio = (end - requestAt) / lineTransfer;
        wholeRatio = (end - start) / lineWhole;
        state.SetIterationTime(end - requestAt);
    }
    state.counters["transfer_ratio"] = transferRatio;
    state.counters["whole_ratio"] = wholeRatio;
    state.counters["baud"] = baud;
}

// The serial port with its traffic counted per opening: the bytes each way at the opening's
// speed, for the protocol's own floor.
class CountingPort : public IPort {
public:
    struct Session {
        int baud = 9600;
        int64_t bytes = 0;
    };
    std::vector<Session> sessions;
    bool Open(int n, const std::string& settings) override
    {
        return Begin(settings, m_comm.Open(n, settings));
    }
    bool OpenDevice(const std::string& path, const std::string& settings) override
    {
        return Begin(settings, m_comm.OpenDevice(path, settings));
    }
    void Close() override { m_comm.Close(); }
    bool IsOpen() const override { return m_comm.IsOpen(); }
    int Send(const void* bytes, int32_t length) override
    {
        if (!sessions.empty())
            sessions.back().bytes += length;
        return m_comm.Send(bytes, length);
    }
    int32_t Read(void* buffer, int32_t length) override
    {
        const int32_t n = m_comm.Read(buffer, length);
        if (n > 0 && !sessions.empty())
            sessions.back().bytes += n;
        return n;
    }
    void PurgeInput() override { m_comm.PurgeInput(); }
    void PurgeOutput() override { m_comm.PurgeOutput(); }
    int32_t InputCount() const override { return m_comm.InputCount(); }
    int32_t PendingCount() const override { return m_comm.PendingCount(); }
    void SetRtsMode(int mode) override { m_comm.SetRtsMode(mode); }
    bool WriteError() const override { return m_comm.WriteError(); }

private:
    bool Begin(const std::string& settings, bool opened)
    {
        if (opened)
            sessions.push_back({std::atoi(settings.c_str()), 0});
        return opened;
    }
    cmcComm m_comm;
};

// The user-interface thread's longest stall: a probe task due every millisecond notes how
// late it runs; a step that holds the thread shows as that much lateness.
struct StallProbe {
    cmcTask* task = new cmcTask;
    double last = 0;
    double longest = 0;
    bool (*counting)(void*) = nullptr;
    void* context = nullptr;
    StallProbe()
    {
        task->SetHandler(&StallProbe::Tick, this);
        last = Now();
        task->SetInterval(1);
    }
    ~StallProbe() { cmcTask::Dispose(task); }
    static void Tick(void* self, cmcTask*)
    {
        auto* p = static_cast<StallProbe*>(self);
        const double now = Now();
        if (!p->counting || p->counting(p->context))
            p->longest = std::max(p->longest, now - p->last);
        p->last = now;
    }
};

// A paced write at 9600 baud: the longest stall of the thread during the whole write, and
// during its data phase alone.
void PacedWriteStall(benchmark::State& state)
{
    LoopServices services;
    plat::LoopTimerHost& loop = services.loop;
    double whole = 0, data = 0;
    for (auto _ : state) {
        SimProcess radio({}, true, RadioFile());
        if (!radio.ok()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        indCloneMan man;
        Configure(man, radio, false);
        cmcEeprom image;
        Fill(image, 7);
        const int32_t writeRanges[] = {0x0100, 0x077F, 1, 0};
        Finished f;
        StallProbe all;
        StallProbe sending;
        sending.context = &man;
        sending.counting = [](void* m) {
            const int s = static_cast<indCloneMan*>(m)->Driver().State();
            return s == cmcCloneDrv::StSend || s == cmcCloneDrv::StPageReady;
        };
        const double start = Now();
        const bool started = man.Write(image, writeRanges, &Finished::Call, &f);
        loop.RunUntil([&] { return f.done; }, 120000);
        const double end = Now();
        radio.Stop();
        if (!started || f.result != 0) {
            state.SkipWithError("the write failed");
            return;
        }
        whole = all.longest;
        data = sending.longest;
        state.SetIterationTime(end - start);
    }
    state.counters["longest_stall_ms"] = whole * 1000;
    state.counters["longest_stall_data_ms"] = data * 1000;
    g_summary.Add(
        "paced 9600-baud write: longest stall of the window %.1f ms over the whole "
        "write (goal <= 20 ms), %.1f ms during the data",
        whole * 1000, data * 1000);
}

// The same probe with nothing else to do, for as long as the paced write takes: the stalls
// the machine itself causes (other processes), to set the write's figures against.
void IdleStall(benchmark::State& state)
{
    LoopServices services;
    plat::LoopTimerHost& loop = services.loop;
    double longest = 0;
    for (auto _ : state) {
        StallProbe probe;
        const double start = Now();
        loop.RunUntil([&] { return Now() - start > 6.0; }, 10000);
        longest = probe.longest;
        state.SetIterationTime(Now() - start);
    }
    state.counters["longest_stall_ms"] = longest * 1000;
    g_summary.Add("idle machine: longest stall %.1f ms in %.0f s with nothing to do",
                  longest * 1000, 6.0);
}

// Identification followed by a high-speed read, against the protocol's own floor: every byte
// at its opening's speed, 100 ms flush at each opening and 300 ms echo detection per
// operation.
void IdentifyAndRead(benchmark::State& state)
{
    LoopServices services;
    plat::LoopTimerHost& loop = services.loop;
    double ratio = 0, floor = 0, took = 0;
    for (auto _ : state) {
        SimProcess radio({}, true, RadioFile());
        if (!radio.ok()) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        CountingPort port;
        indCloneMan man(&port);
        Configure(man, radio, true);
        const int32_t readRanges[] = {0x0000, 0x077F, 1, 0};
        const double start = Now();
        Finished id, read;
        bool ok = man.Connect(&Finished::Call, &id);
        loop.RunUntil([&] { return id.done; }, 120000);
        ok = ok && id.result == 0 && man.Read(readRanges, &Finished::Call, &read);
        if (ok)
            loop.RunUntil([&] { return read.done; }, 120000);
        const double end = Now();
        radio.Stop();
        if (!ok || read.result != 0) {
            state.SkipWithError("identify or read failed");
            return;
        }
        floor = 2 * 0.3;  // echo detection, once per operation
        for (const CountingPort::Session& s : port.sessions)
            floor += 0.1 + s.bytes * 10.0 / s.baud;
        took = end - start;
        ratio = took / floor;
        state.SetIterationTime(took);
    }
    state.counters["floor_s"] = floor;
    state.counters["ratio_to_floor"] = ratio;
    g_summary.Add(
        "paced identify and 38400-baud read: %.3f s against the protocol's floor of "
        "%.3f s",
        took, floor);
    g_summary.Add("  ratio %.3f (goal <= 1.05)", ratio);
}

// Writes image into the radios with the fleet writer, each identified, written and read
// back; the seconds it took, or a negative number when a radio failed.
double FleetSeconds(plat::LoopTimerHost& loop, const std::vector<SimProcess*>& radios,
                    const cmcEeprom& image, StallProbe* probe,
                    const std::string& backups = std::string())
{
    indFleetWrite fleet(nullptr);
    // Each radio read first and kept as a clone file, as the write job keeps its backups.
    if (!backups.empty())
        fleet.SetBackup(
            [&backups](int index, const indRadioSession::Identity&, const cmcEeprom& received) {
                cmcEeprom copy;
                copy.SetSize(indDocument::kImageSize);
                copy.SetBlock(0, received.Data(), std::min<int32_t>(received.GetSize(), 0x780));
                return indBackups(backups).Save(copy, "Lmr", "", std::time(nullptr),
                                                std::to_string(index));
            });
    fleet.SetChecks(
        [](dst_CDrv_Result* r, indFleetWrite::Radio& radio) {
            radio.model = r->modelCode;
            radio.readEnd = 0x077F;
        },
        [](dst_CDrv_Result*) {});
    fleet.SetImageSize(kImage);
    fleet.SetHighSpeed(true);
    std::vector<indFleetWrite::Port> ports;
    for (SimProcess* r : radios)
        ports.push_back({0, r->path(), r->path()});
    const int32_t writeRanges[] = {0x0100, 0x077F, 1, 0};
    if (probe) {
        probe->longest = 0;
        probe->last = Now();
    }
    const double start = Now();
    if (!fleet.Start(ports, image, writeRanges, nullptr))
        return -1;
    loop.RunUntil([&] { return !fleet.Running(); }, 300000);
    const double took = Now() - start;
    return fleet.Running() || fleet.Status() != cmcResult::Ok ? -1 : took;
}

// Where the fleet benchmark keeps its backups (emptied first).
std::string BackupFolder()
{
    const std::string folder = "/tmp/qv_bench_backups_" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return folder;
}

// Four radios paced at 38400 baud, each identified, backed up, written and verified, all at
// once, against one radio alone with its backup: the ratio of the times, and the longest
// stall of the thread (the window's) during the four.
void FleetOfFour(benchmark::State& state)
{
    LoopServices services;
    plat::LoopTimerHost& loop = services.loop;
    double alone = 0, four = 0, stall = 0;
    for (auto _ : state) {
        cmcEeprom image;
        Fill(image, 3);
        {
            SimProcess radio({}, true, RadioFile(1));
            if (!radio.ok()) {
                state.SkipWithError("no pseudo-terminal");
                return;
            }
            alone = FleetSeconds(loop, {&radio}, image, nullptr, BackupFolder());
        }
        std::vector<std::unique_ptr<SimProcess>> radios;
        std::vector<SimProcess*> list;
        for (int i = 0; i < 4; ++i) {
            radios.push_back(
                std::make_unique<SimProcess>(RadioSim::Config{}, true, RadioFile(2 + i)));
            if (!radios.back()->ok()) {
                state.SkipWithError("no pseudo-terminal");
                return;
            }
            list.push_back(radios.back().get());
        }
        StallProbe probe;
        four = FleetSeconds(loop, list, image, &probe, BackupFolder());
        stall = probe.longest;
        if (alone <= 0 || four <= 0) {
            state.SkipWithError("a radio was not written and verified");
            return;
        }
        state.SetIterationTime(four);
    }
    std::error_code ec;
    std::filesystem::remove_all(BackupFolder(), ec);
    state.counters["alone_s"] = alone;
    state.counters["four_s"] = four;
    state.counters["ratio"] = four / alone;
    state.counters["longest_stall_ms"] = stall * 1000;
    g_summary.Add(
        "fleet at 38400 baud, backed up, written and verified: one radio %.2f s, four at once "
        "%.2f s",
        alone, four);
    g_summary.Add("  ratio %.3f (goal <= 1.3); longest stall of the thread during the four %.1f ms",
                  four / alone, stall * 1000);
}

// ---- the programming station ----

// A document with a channel in use, its rules and the write job over it, as the command
// line builds them; the radios start as radios programmed without that channel.
struct StationBench {
    cmcGTex texts;
    indDocument doc;
    std::unique_ptr<indHeadlessHost> host;
    std::unique_ptr<indActiveCell> rules;
    // Every question answered yes: the station asks its questions before any radio.
    ScriptedJobQuestions questions;
    std::unique_ptr<indWriteJob> job;
    std::vector<uint8_t> start;
    bool Open(const std::string& backups)
    {
        if (!texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL"))
            return false;
        g_GTex = &texts;
        doc.SetProgramDir(std::string(QV_BIN_DIR) + "/");
        doc.Start(0);
        doc.SetBackupFolder(backups);
        cmcEeprom image;
        std::vector<int32_t> ranges;
        doc.PrepareCloneWrite(image, ranges);
        start.assign(image.Data(), image.Data() + RadioSim::kEepromSize);
        datCh ch(doc.Work());
        ch.Load(1, 0);
        ch.freqR = ch.freqT = 446006250;
        ch.flags |= 1;
        ch.Store(1, 0);
        host = std::make_unique<indHeadlessHost>(doc, &texts);
        rules = std::make_unique<indActiveCell>(*host);
        job = std::make_unique<indWriteJob>(doc, *rules, texts, questions);
        indWriteJob::Settings settings;
        settings.changeList = false;
        settings.cautions = false;
        settings.askPassword = false;
        job->SetSettings(settings);
        // The programming record beside the backups, never the user's own.
        job->SetRecordPath(backups + "/programming-record.jsonl");
        return true;
    }
    ~StationBench() { g_GTex = nullptr; }
};

// The station on two ports, each with a paced radio at 38400 baud that is taken away once
// written and verified and replaced by the next swapMs later, three radios a port; against
// the protocol's floor for each radio: the write job alone on a radio that is plugged in
// (identify, backup read, write, verify) plus the dealer's swap. Radios per hour per port,
// the ratio, and the longest stall of the thread (the window's) while the station ran.
void StationThroughput(benchmark::State& state)
{
    LoopServices services;
    plat::LoopTimerHost& loop = services.loop;
    const int swapMs = static_cast<int>(state.range(0));
    constexpr int kRadios = 3;
    double floor = 0, cycle = 0, stall = 0, found = 0;
    for (auto _ : state) {
        StationBench bench;
        if (!bench.Open(BackupFolder())) {
            state.SkipWithError("no overlay");
            return;
        }
        {
            SimProcess radio({}, true, RadioFile(1), bench.start);
            if (!radio.ok()) {
                state.SkipWithError("no pseudo-terminal");
                return;
            }
            indCloneMan man;
            man.SetImageSize(indDocument::kImageSize);
            man.SetPort(0, radio.path());
            man.SetHighSpeed(true);
            bool done = false;
            cmcResult result = cmcResult::NotStarted;
            // The write job's own radio session: its hooks and options, without its checks
            // of the file (the station, too, runs them once before any port opens).
            indRadioSession session(man, nullptr);
            session.SetHooks(bench.job->Hooks());
            indRadioSession::Options options = bench.job->Options();
            options.confirm = false;
            session.SetOptions(options);
            const double t0 = Now();
            session.Write([&](const indRadioSession::Outcome& out) {
                result = out.result;
                done = true;
            });
            loop.RunUntil([&] { return done; }, 120000);
            floor = Now() - t0;
            if (result != cmcResult::Ok) {
                state.SkipWithError("the write job alone failed");
                return;
            }
        }
        std::vector<std::unique_ptr<SimProcess>> radios;
        std::vector<indStationJob::Port> ports;
        for (int i = 0; i < 2; ++i) {
            RadioSim::Config config;
            config.replugAfterWrites = 1;
            config.unpluggedForMs = swapMs;
            radios.push_back(
                std::make_unique<SimProcess>(config, true, RadioFile(2 + i), bench.start));
            if (!radios.back()->ok()) {
                state.SkipWithError("no pseudo-terminal");
                return;
            }
            ports.push_back({0, radios.back()->path(), radios.back()->path()});
        }
        indStationJob station(*bench.job);
        station.SetHighSpeed(true);
        station.SetRadios(2 * kRadios);
        // From a radio's first answer to its verification: the station's own part.
        std::vector<double> answered(2, 0);
        double answerToDone = 0;
        station.SetEvents([&](int port, indStationJob::Event event) {
            if (port < 0)
                return;
            if (event == indStationJob::Event::Found)
                answered[static_cast<size_t>(port)] = Now();
            else if (event == indStationJob::Event::Verified)
                answerToDone += Now() - answered[static_cast<size_t>(port)];
        });
        StallProbe probe;
        const double t0 = Now();
        if (station.Start(ports, "bench") != cmcResult::Ok) {
            state.SkipWithError("the station did not start");
            return;
        }
        loop.RunUntil([&] { return !station.Running(); }, 600000);
        const double took = Now() - t0;
        stall = probe.longest;
        if (station.Running() || station.Verified() != 2 * kRadios) {
            state.SkipWithError("a radio was not written and verified");
            return;
        }
        // The first radio is there at the start: kRadios radios and kRadios - 1 swaps a port.
        cycle = took / kRadios;
        found = answerToDone / (2 * kRadios);
        state.SetIterationTime(took);
    }
    std::error_code ec;
    std::filesystem::remove_all(BackupFolder(), ec);
    const double floorCycle = floor + swapMs / 1000.0 * (kRadios - 1) / kRadios;
    state.counters["floor_s"] = floor;
    state.counters["cycle_s"] = cycle;
    state.counters["radios_per_hour_per_port"] = 3600 / cycle;
    state.counters["ratio"] = cycle / floorCycle;
    state.counters["answer_to_verified_s"] = found;
    state.counters["longest_stall_ms"] = stall * 1000;
    g_summary.Add(
        "station, two ports at 38400 baud, radios swapped in %.1f s: %.0f radios per "
        "hour per port",
        swapMs / 1000.0, 3600 / cycle);
    g_summary.Add(
        "  against the floor of %.0f (identify, backup read, write, verify %.2f s, "
        "and the swap)",
        3600 / floorCycle, floor);
    g_summary.Add("  ratio %.3f (goal <= 1.1); a radio's first answer to verified %.2f s",
                  cycle / floorCycle, found);
    g_summary.Add("  longest stall of the thread during the station %.1f ms (goal <= 20 ms)",
                  stall * 1000);
}

}  // namespace

BENCHMARK(Transfer)
    ->ArgNames({"write", "high"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(PacedWriteStall)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleStall)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(IdentifyAndRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FleetOfFour)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StationThroughput)
    ->ArgNames({"swap_ms"})
    ->Arg(2000)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
