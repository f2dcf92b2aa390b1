/*
 * Moves the simulated radio's EEPROM between a byte vector and a clone file, and maps command-line
 * names to models and faults. Load and Save both go through a 0x1D00-byte cmcEeprom image filled
 * with FF and a cmcClnFile limited to kRanges, so only the first kEepromSize bytes are exchanged.
 * Load accepts any map revision and header. kModels ties each model name to its factory clone file
 * and identification byte, and kNames ties each fault name to an enum value by position.
 */
#include "SimFile.h"

#include <unistd.h>

#include <algorithm>

#include "clonefile/cmcClnFile.h"
#include "common/cmcEeprom.h"

namespace SimFile {

namespace {

// Passed to both Read and Write, so a load and a save cover the same area.
constexpr int32_t kRanges[] = {0, RadioSim::kEepromSize - 1, 1, 0};

// Accepts every map revision, so Load takes files from any source.
bool AnyRevision(void*, int)
{
    return true;
}

bool AnyHeader(void*, int, int, int*)
{
    return true;
}

// Position must follow the Fault enum, because ParseFault casts the index and FaultName indexes by
// value; for example, "drop" at index 8 is DropAfter.
const char* const kNames[] = {"none",         "echo",       "bad-echo",    "silence",
                              "bad-checksum", "lower-hex",  "wrong-count", "refuse",
                              "drop",         "disconnect", "flip-stored", "short-read"};

}  // namespace

int Load(const std::string& path, std::vector<uint8_t>& eeprom)
{
    cmcEeprom image;
    image.SetSize(0x1D00);
    image.Fill(0xFF);
    cmcClnFile file;
    file.AttachImage(&image);
    file.SetMapRevCheck(&AnyRevision, nullptr);
    file.SetHeaderCheck(&AnyHeader, nullptr);
    const int code = file.Read(path, kRanges);
    // eeprom is left untouched when reading fails; on success it becomes exactly kEepromSize
    // bytes.
    if (code == 0)
        eeprom.assign(image.Data(), image.Data() + RadioSim::kEepromSize);
    return code;
}

namespace {

struct ModelFile {
    const char* model;
    const char* file;
    uint8_t modelByte;  // what the identification reports for the model type
};
constexpr ModelFile kModels[] = {{"lmr", "TM5150Q_lmr.qcl", 0x00},
                                 {"pmr", "TM5150Q_pmr.qcl", 0x40},
                                 {"pmrd", "TM5150Q_pmrd.qcl", 0x60},
                                 {"dpmr446", "TM5150Q_dpmr446.qcl", 0x04}};

}  // namespace

bool InitialFileName(const std::string& model, std::string& name)
{
    for (const ModelFile& m : kModels)
        if (model == m.model) {
            name = m.file;
            return true;
        }
    return false;
}

uint8_t ModelByte(const std::string& model)
{
    for (const ModelFile& m : kModels)
        if (model == m.model)
            return m.modelByte;
    // An unknown name yields 0, the same byte as "lmr".
    return 0;
}

int LoadInitial(const std::string& folder, const std::string& model, std::vector<uint8_t>& eeprom)
{
    std::string name;
    // -1 for an unknown model name, with eeprom unchanged.
    if (!InitialFileName(model, name))
        return -1;
    return Load(folder + "/" + name, eeprom);
}

std::string ProgramFolder()
{
    char buf[4096];
    // readlink does not terminate buf, so the string is built from the length n; on failure the
    // current folder "." is used.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

int Save(const std::string& path, const std::vector<uint8_t>& eeprom)
{
    cmcEeprom image;
    image.SetSize(0x1D00);
    image.Fill(0xFF);
    // A longer vector is cut at kEepromSize; a shorter one leaves the rest of the image at FF.
    image.SetBlock(0, eeprom.data(),
                   static_cast<int32_t>(std::min<size_t>(eeprom.size(), RadioSim::kEepromSize)));
    cmcClnFile file;
    file.AttachImage(&image);
    // The same code as the default Config modelCode.
    file.SetModelCode(0x3285);
    file.SetExtraCode(0);
    file.SetComment("simulated radio");
    file.SetMapRev(1);
    // The radio answers at once after a write: waiting for the disk here could keep the next
    // command (the program's read-back) unanswered past its time-out on a busy machine.
    file.SetDurable(false);
    return file.Write(path, kRanges);
}

bool ParseFault(const std::string& name, RadioSim::Fault& fault)
{
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) {
        if (name == kNames[i]) {
            fault = static_cast<RadioSim::Fault>(i);
            return true;
        }
    }
    return false;
}

const char* FaultName(RadioSim::Fault fault)
{
    const size_t i = static_cast<size_t>(fault);
    // A value outside the table yields "?".
    return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "?";
}

}  // namespace SimFile
