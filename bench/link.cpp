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
#include "link/cmcComm.h"
#include "link/indCloneMan.h"
#include "link/indFleetWrite.h"
#include "model/indBackups.h"
#include "model/indDocument.h"
#include "platform/IClock.h"
#include "platform/LoopTimerHost.h"
#include "platform/Services.h"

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
