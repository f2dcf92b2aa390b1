// radiosim: a simulated radio on a pseudo-terminal, to try the program and its command
// line without a radio. Prints the device to give the program, then answers until killed.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PtyLine.h"
#include "RadioSim.h"
#include "SimFile.h"
#include "platform/TextUtil.h"

namespace {

// Set by SIGINT and SIGTERM; the Run callback turns it into false to end answering.
volatile sig_atomic_t g_stop = 0;
// Set by SIGUSR1 and cleared by the Run callback once the radio is unplugged.
volatile sig_atomic_t g_replug = 0;

void OnSignal(int)
{
    g_stop = 1;
}

void OnReplug(int)
{
    g_replug = 1;
}

int64_t NowMs()
{
    using namespace std::chrono;
    // A steady clock, as Tick expects; wall-clock jumps cannot shorten or stretch an unplugged
    // period.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Usage()
{
    std::fprintf(
        stderr,
        "usage: radiosim [--file CLONEFILE] [--model TYPE] [--link PATH] [--pace]\n"
        "                [--fault NAME] [--after N]\n"
        "                [--read-end HEX] [--password-wanted] [--clone-password TEXT]\n"
        "                [--info HEX] [--answer-delay MS] [--silent-after N]\n"
        "                [--curve AT0,AT255] [--bpf LO1,HI1,LO2,HI2] [--flip-address HEX]\n"
        "                [--replug-after N] [--unplugged-for MS] [--same-radio]\n"
        "                [--unplug-mid-write K]\n"
        "--model: lmr (the default), pmr, pmrd or dpmr446: a new radio starts as that\n"
        "         model type's initial clone file\n"
        "--info: the 80 information bytes as 160 hexadecimal digits\n"
        "faults: none echo bad-echo silence bad-checksum lower-hex wrong-count\n"
        "        refuse drop disconnect flip-stored short-read\n"
        "--flip-address: the byte flip-stored damages (0200 unless given)\n"
        "--replug-after: after N writes, each read back, the radio is unplugged at the next\n"
        "                identification and another radio (the next serial number) is plugged\n"
        "                in --unplugged-for MS later (2000); SIGUSR1 unplugs it at once;\n"
        "                --same-radio plugs the same radio in again\n"
        "--unplug-mid-write: radio K (the first is 1) is pulled out after --after N data\n"
        "                frames of its clone write\n");
}

}  // namespace

int main(int argc, char** argv)
{
    RadioSim sim;
    std::string file;
    std::string link;
    bool pace = false;
    std::string model = "lmr";
    bool modelGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the next argument as this option's value; a missing value prints the usage and
        // exits with 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--file") {
            file = value();
        } else if (a == "--model") {
            model = value();
            modelGiven = true;
            std::string name;
            // Checks the model name at once, so an unknown type fails before any file is loaded.
            if (!SimFile::InitialFileName(model, name)) {
                Usage();
                return 2;
            }
        } else if (a == "--link") {
            link = value();
        } else if (a == "--pace") {
            pace = true;
        } else if (a == "--fault") {
            // ParseFault assigns only on a match, and a bad name ends the program anyway.
            if (!SimFile::ParseFault(value(), sim.config().fault)) {
                Usage();
                return 2;
            }
        } else if (a == "--after") {
            // atoi gives 0 for text that is not a number.
            sim.config().dropAfter = std::atoi(value().c_str());
        } else if (a == "--read-end") {
            sim.config().readEnd = static_cast<int>(std::strtol(value().c_str(), nullptr, 16));
        } else if (a == "--flip-address") {
            const std::string hex = value();
            char* end = nullptr;
            const long address = std::strtol(hex.c_str(), &end, 16);
            // The whole text must be hexadecimal and inside the EEPROM: "77F" is accepted and
            // "780" is refused.
            if (hex.empty() || *end != '\0' || address < 0 || address >= RadioSim::kEepromSize) {
                Usage();
                return 2;
            }
            sim.config().flipAddress = static_cast<int>(address);
        } else if (a == "--answer-delay") {
            sim.config().answerDelayMs = std::atoi(value().c_str());
        } else if (a == "--silent-after") {
            sim.config().silentAfterAnswers = std::atoi(value().c_str());
        } else if (a == "--curve") {
            // sscanf may already have stored the first number when it fails, but the program exits
            // then anyway.
            if (std::sscanf(value().c_str(), "%d,%d", &sim.config().curveAt0,
                            &sim.config().curveAt255) != 2) {
                Usage();
                return 2;
            }
        } else if (a == "--bpf") {
            RadioSim::Config& c = sim.config();
            if (std::sscanf(value().c_str(), "%d,%d,%d,%d", &c.bpf1Lo, &c.bpf1Hi, &c.bpf2Lo,
                            &c.bpf2Hi) != 4) {
                Usage();
                return 2;
            }
        } else if (a == "--info") {
            const std::vector<uint8_t> bytes = txt::HexToBytes(value());
            if (!sim.config().info.Parse(bytes.data(), bytes.size())) {
                Usage();
                return 2;
            }
            // Bytes 3 and 15 of the Config override those of info, so they are copied from the
            // parsed block. A later --password-wanted or --clone-password replaces byte 15 again.
            sim.config().infoByte3 = sim.config().info.format;
            sim.config().infoByte15 = sim.config().info.password;
        } else if (a == "--replug-after") {
            sim.config().replugAfterWrites = std::atoi(value().c_str());
        } else if (a == "--unplugged-for") {
            // A negative value becomes 0.
            sim.config().unpluggedForMs = std::max(0, std::atoi(value().c_str()));
        } else if (a == "--same-radio") {
            sim.config().sameRadio = true;
        } else if (a == "--unplug-mid-write") {
            sim.config().unplugMidWriteOf = std::atoi(value().c_str());
        } else if (a == "--password-wanted") {
            // Mask 08 marks the radio locked with a password; no password is set, so every read
            // and write is refused.
            sim.config().infoByte15 = 0x08;
        } else if (a == "--clone-password") {
            // Locks the radio as above and sets the password that unlocks reads and writes.
            sim.config().infoByte15 = 0x08;
            sim.config().clonePassword = value();
        } else {
            Usage();
            return 2;
        }
    }
    // A given file that exists replaces this memory below. A missing one is first filled with the
    // factory memory, then created from it.
    if (file.empty() || access(file.c_str(), F_OK) != 0) {
        // A new radio: it starts as a radio of its model type leaves the factory, so that
        // every setting reads as one of its values.
        const std::string folder = SimFile::ProgramFolder();
        if (SimFile::LoadInitial(folder, model, sim.eeprom()) != 0) {
            std::fprintf(stderr, "radiosim: cannot load the initial clone file of %s in %s\n",
                         model.c_str(), folder.c_str());
            return 1;
        }
    }
    // The identification names the model type asked for.
    if (modelGiven)
        sim.config().info.model[0] = SimFile::ModelByte(model);
    // A file given but not yet present is created from the factory memory.
    if (!file.empty() && access(file.c_str(), F_OK) != 0) {
        if (SimFile::Save(file, sim.eeprom()) != 0) {
            std::fprintf(stderr, "radiosim: cannot create %s\n", file.c_str());
            return 1;
        }
    } else if (!file.empty()) {
        const int code = SimFile::Load(file, sim.eeprom());
        if (code != 0) {
            std::fprintf(stderr, "radiosim: cannot load %s (clone file error %d)\n", file.c_str(),
                         code);
            return 1;
        }
    }
    PtyLine line(sim, pace);
    if (!line.Open()) {
        std::perror("radiosim: pseudo-terminal");
        return 1;
    }
    // Keeps the file in step after each clone write; without --file, written memory lives only in
    // the process.
    line.onWrite = [&]() {
        if (file.empty())
            return;
        const int code = SimFile::Save(file, sim.eeprom());
        std::fprintf(stderr,
                     code == 0 ? "radiosim: EEPROM saved to %s\n" : "radiosim: saving %s failed\n",
                     file.c_str());
    };
    // A fixed name for the device, so that settings and commands need not change.
    if (!link.empty()) {
        // An old link or file of that name would make symlink fail, so it is removed first.
        unlink(link.c_str());
        if (symlink(line.DevicePath().c_str(), link.c_str()) != 0) {
            std::perror("radiosim: link");
            return 1;
        }
    }
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
    signal(SIGUSR1, OnReplug);
    // What a radio plugged in later starts with: the memory this one started with.
    sim.RememberStartMemory();
    // Flushed at once, so a script reading the pipe gets the device path before the first answer.
    std::printf("%s\n", line.DevicePath().c_str());
    std::fflush(stdout);
    size_t logged = 0;
    line.Run([&]() {
        // A SIGUSR1 unplugs the radio at once, only while one is plugged in.
        if (g_replug && !sim.Unplugged()) {
            g_replug = 0;
            sim.Unplug();
        }
        // Tick returns true when a new radio was plugged in; its fresh memory is saved so the file
        // describes the radio now present.
        if (sim.Tick(NowMs()) && !file.empty())
            SimFile::Save(file, sim.eeprom());
        // logged counts the lines already printed, so each log line reaches stderr once.
        for (; logged < sim.log.size(); ++logged)
            std::fprintf(stderr, "radiosim: %s\n", sim.log[logged].c_str());
        // Turns false once SIGINT or SIGTERM has arrived.
        return !g_stop;
    });
    if (sim.Disconnected())
        std::fprintf(stderr, "radiosim: cable pulled\n");
    // The fixed name disappears with the simulated device.
    if (!link.empty())
        unlink(link.c_str());
    return 0;
}
