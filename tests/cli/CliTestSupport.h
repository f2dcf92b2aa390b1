#pragma once
// What the command-line tests share: running quorvex-cli as a user runs it, with a settings
// folder of its own, and the documents and radios they start from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class indDocument;

namespace clitest {

struct CliRun {
    int status = -1;
    std::string out, err;
};

// Runs the command line with a settings folder of its own; its data folder (the automatic
// backups) is "data" beside the settings folder unless one is given.
CliRun Cli(const std::string& args, const std::string& config, std::string dataHome = "");
// A document of the initial LMR image, as the program starts it.
void StartDocument(indDocument& doc);
void SetChannel(indDocument& doc, uint32_t hz);
// A radio holding the LMR defaults with one memory channel in use, as the program writes it.
std::vector<uint8_t> RadioWithAChannel();

class QuorvexCli : public ::testing::Test {
protected:
    std::string dir;
    std::string config;
    void SetUp() override;
    void TearDown() override;
};

// The backups kept in a test's data folder (dir ends in '/'), by name.
std::vector<std::string> Backups(const std::string& dir);

}  // namespace clitest
