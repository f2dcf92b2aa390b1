/*
 * Runs the quorvex-cli binary through a shell with settings and data folders of its own, and
 * builds the documents and radio images the tests start from. Cli pipes standard output back and
 * sends standard error to a temporary file. The fixture gives each test process a fresh folder
 * under the test temporary directory, whose "config" subfolder feeds Cli and whose "data"
 * subfolder Backups reads.
 */
#include "CliTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RadioSim.h"
#include "common/cmcEeprom.h"
#include "model/datCh.h"
#include "model/indDocument.h"

namespace clitest {

namespace fs = std::filesystem;

CliRun Cli(const std::string& args, const std::string& config, std::string dataHome)
{
    // With config at dir + "config", the data folder becomes dir + "data", the one Backups looks
    // in.
    if (dataHome.empty())
        dataHome = (fs::path(config).parent_path() / "data").string();
    // One file per test process: ctest runs the tests of this file side by side.
    const std::string errFile =
        testing::TempDir() + "cli-stderr-" + std::to_string(getpid()) + ".txt";
    // popen reads only standard output, so standard error goes to a file. Paths are single-quoted,
    // but args is not, so the shell splits it into words.
    const std::string command = "XDG_CONFIG_HOME='" + config + "' XDG_DATA_HOME='" + dataHome +
                                "' '" + std::string(QV_BIN_DIR) + "/quorvex-cli' " + args + " 2>'" +
                                errFile + "'";
    CliRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p))
        r.out += buf.data();
    const int status = pclose(p);
    // A run killed by a signal counts as status -1, not an exit code.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    {
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        r.err = s.str();
    }
    // A test run leaves nothing behind in the shared temporary folder.
    std::remove(errFile.c_str());
    return r;
}

void StartDocument(indDocument& doc)
{
    doc.SetProgramDir(std::string(QV_BIN_DIR) + "/");
    doc.SetInitialFiles(
        {"TM5150Q_lmr.qcl", "TM5150Q_pmr.qcl", "TM5150Q_pmrd.qcl", "TM5150Q_dpmr446.qcl"});
    doc.Start(0);
}

void SetChannel(indDocument& doc, uint32_t hz)
{
    datCh ch(doc.Work());
    ch.Load(1, 0);
    ch.freqR = hz;
    ch.freqT = hz;
    ch.flags |= 1;
    ch.Store(1, 0);
}

std::vector<uint8_t> RadioWithAChannel()
{
    indDocument doc;
    StartDocument(doc);
    SetChannel(doc, 446006250);
    cmcEeprom image;
    std::vector<int32_t> ranges;
    doc.PrepareCloneWrite(image, ranges);
    // Only the first kEepromSize bytes of the prepared image are kept; the ranges go unused here.
    return std::vector<uint8_t>(image.Data(), image.Data() + RadioSim::kEepromSize);
}

void QuorvexCli::SetUp()
{
    // The process id keeps test processes running side by side apart; remove_all clears what an
    // earlier run left under the same name.
    dir = testing::TempDir() + "quorvex-cli-" + std::to_string(getpid()) + "/";
    fs::remove_all(dir);
    fs::create_directories(dir + "config");
    config = dir + "config";
}

void QuorvexCli::TearDown()
{
    fs::remove_all(dir);
}

std::vector<std::string> Backups(const std::string& dir)
{
    std::vector<std::string> names;
    // With the error_code form, a missing backups folder gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir + "data/Tavo/Quorvex/backups", ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace clitest
