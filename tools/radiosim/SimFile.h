#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RadioSim.h"

// The simulated radio's EEPROM kept in a clone file, and the fault names of the command line.
namespace SimFile {

// Loads the EEPROM area (0000 to 077F) of a clone file; the clone file result code.
int Load(const std::string& path, std::vector<uint8_t>& eeprom);
// Saves it the same way (written to a temporary file, then renamed).
int Save(const std::string& path, const std::vector<uint8_t>& eeprom);
// The initial clone file of a model type ("lmr", "pmr", "pmrd", "dpmr446") in folder: a
// radio as it leaves the factory. False when the name is unknown.
bool InitialFileName(const std::string& model, std::string& name);
// The model byte of the identification that goes with it (information byte 0).
uint8_t ModelByte(const std::string& model);
// Loads the initial clone file of a model type from folder into eeprom: a new radio.
int LoadInitial(const std::string& folder, const std::string& model, std::vector<uint8_t>& eeprom);
// The folder of the running program, where the build and the installation put the data.
std::string ProgramFolder();

bool ParseFault(const std::string& name, RadioSim::Fault& fault);
const char* FaultName(RadioSim::Fault fault);

}  // namespace SimFile
