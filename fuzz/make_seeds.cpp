// Seeds for the link fuzzers: what the simulated radio answers to identification, read
// and write, written as files of the fuzz input format (operation byte, chunk byte, bytes).
// Seeds for the channel table import and the settings text import: each model type's table
// (also in the common layout) and settings text as the program exports them (model type
// byte, file), and a common-layout table as the open tools write it.
#include <cstdio>
#include <string>
#include <vector>

#include "RadioSim.h"
#include "SimFile.h"
#include "exchange/indChannelCsv.h"
#include "exchange/indCommonCsv.h"
#include "exchange/indHeadlessHost.h"
#include "exchange/indSettingsText.h"
#include "link/CloneFrames.h"
#include "model/datCh.h"
#include "model/indDocument.h"
#include "overlay/cmcGTex.h"
#include "platform/IClock.h"
#include "platform/ITimerHost.h"
#include "platform/Services.h"

namespace {

void Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

std::vector<uint8_t> Answer(RadioSim& sim, const std::vector<uint8_t>& request)
{
    std::vector<uint8_t> out;
    sim.Receive(request.data(), request.size(), out);
    return out;
}

// Exported tables of every model type: the initial channels, and a few more in use.
void ChannelTables(const std::string& dir)
{
    // The document's periodic tasks need a timer service; nothing here runs them.
    plat::ManualClock clock;
    plat::ManualTimerHost timers(clock);
    plat::Get().clock = &clock;
    plat::Get().timers = &timers;
    cmcGTex texts;
    texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL");
    cmcGTex* before = g_GTex;
    g_GTex = &texts;
    for (int type = 0; type < 4; ++type) {
        indDocument doc;
        doc.SetProgramDir(std::string(QV_BIN_DIR) + "/");
        doc.Start(type);
        for (int more = 0; more < 2; ++more) {
            indHeadlessHost host(doc, &texts);
            indChannelCsv csv(host, texts);
            const std::string table = csv.Export();
            std::vector<uint8_t> seed = {static_cast<uint8_t>(type)};
            seed.insert(seed.end(), table.begin(), table.end());
            const std::string name =
                dir + "/channel_csv/type" + std::to_string(type) + "-" + std::to_string(more);
            Save(name, seed);
            // The same with semicolons, as decimal-comma spreadsheets write it, and a BOM.
            std::vector<uint8_t> semi = {static_cast<uint8_t>(type), 0xEF, 0xBB, 0xBF};
            for (char c : table)
                semi.push_back(static_cast<uint8_t>(c == ',' ? ';' : c));
            Save(name + "-semicolon", semi);
            // The common layout of the open tools, as exported and as those tools write it:
            // numbered from 0, sparse, with cross tones and watts.
            indCommonCsv common(host, texts);
            const std::string commonTable = common.Export();
            std::vector<uint8_t> commonSeed = {static_cast<uint8_t>(type)};
            commonSeed.insert(commonSeed.end(), commonTable.begin(), commonTable.end());
            Save(name + "-common", commonSeed);
            if (more == 0) {
                const std::string written =
                    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                    "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,"
                    "RPT1CALL,RPT2CALL,DVCODE\r\n"
                    "0,\"Gate, north\",446.006250,,0.000000,Cross,88.5,100.0,023,NR,754,"
                    "Tone->DTCS,NFM,12.50,S,0.5W,,,,,\r\n"
                    "28,,446.100000,+,0.600000,TSQL,88.5,123.0,023,NN,023,Tone->Tone,FM,5.00,,"
                    "5.0W,,,,,\r\n"
                    "721,,446.150000,split,446.050000,DTCS,88.5,88.5,047,RN,047,Tone->Tone,FM,"
                    ",,50W,,,,,\r\n";
                std::vector<uint8_t> writtenSeed = {static_cast<uint8_t>(type), 0xEF, 0xBB, 0xBF};
                writtenSeed.insert(writtenSeed.end(), written.begin(), written.end());
                Save(dir + "/channel_csv/type" + std::to_string(type) + "-common-written",
                     writtenSeed);
            }
            indSettingsText text(host, texts);
            const std::string settings = text.Export();
            std::vector<uint8_t> textSeed = {static_cast<uint8_t>(type)};
            textSeed.insert(textSeed.end(), settings.begin(), settings.end());
            Save(dir + "/settings_text/type" + std::to_string(type) + "-" + std::to_string(more),
                 textSeed);
            for (int i = 0; i < 3; ++i) {
                datCh ch(doc.Work());
                ch.Load(type + 1, i);
                ch.freqR = 446006250u + 12500u * static_cast<uint32_t>(i);
                ch.freqT = ch.freqR;
                ch.SetInUse(true);
                ch.Save();
            }
        }
    }
    g_GTex = before;
    plat::Get().clock = nullptr;
    plat::Get().timers = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    RadioSim sim;
    sim.config().readEnd = 0x01FF;
    std::vector<uint8_t> info = {0, 16};
    for (uint8_t b : Answer(sim, CloneFrames::Request(CloneFrames::kCmdInfo, 0, 0, 0)))
        info.push_back(b);
    Save(dir + "/driver/info", info);
    std::vector<uint8_t> read = {1, 63};
    for (uint8_t b : Answer(sim, CloneFrames::Request(CloneFrames::kCmdRead, 0, 0, 0)))
        read.push_back(b);
    Save(dir + "/driver/read", read);
    Save(dir + "/frames/read", std::vector<uint8_t>(read.begin() + 2, read.end()));
    std::vector<uint8_t> write = {2, 1, 0xFB};
    for (int page = 0; page < 5; ++page)
        write.push_back(0xFB);
    const std::vector<uint8_t> ack = {0xFE, 0xFE, 0xEF, 0xEE, 0xE6, 0x00, 0xFD};
    write.insert(write.end(), ack.begin(), ack.end());
    Save(dir + "/driver/write", write);
    SimFile::Save(dir + "/clonefile/radio.clone", sim.eeprom());
    ChannelTables(dir);
    return 0;
}
