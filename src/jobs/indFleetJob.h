#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/cmcResult.h"
#include "link/indFleetWrite.h"
#include "rules/indCompare.h"

class ICloneUi;
class indWriteJob;

// The write job on several ports at once: the image is checked once before any port
// opens, ONE confirmation names the file and the radios, then every radio is backed up
// (unless backups are off), written and verified, each on a port, clone manager and radio
// session of its own, on timer tasks of the one thread. Each radio's backup and change list
// are kept with its outcome.
class indFleetJob {
public:
    // The write job gives the checks, the questions, the settings and the backups.
    indFleetJob(indWriteJob& write, ICloneUi* ui);
    ~indFleetJob();
    indFleetJob(const indFleetJob&) = delete;
    indFleetJob& operator=(const indFleetJob&) = delete;

    // One radio after another instead of all at once; the link speed.
    void SetOneAtATime(bool on) { m_fleet->SetOneAtATime(on); }
    void SetHighSpeed(bool on) { m_fleet->SetHighSpeed(on); }
    void SetRadioProgress(indFleetWrite::RadioProgress progress)
    {
        m_fleet->SetRadioProgress(std::move(progress));
    }

    // The checks and the one confirmation, then every radio. Ok when the radios were
    // started (progress follows for each and once with -1 at the end); Usage when two ports
    // reach one device or none is given, ChecksRefused or Cancelled when nothing was sent.
    cmcResult Start(const std::vector<indFleetWrite::Port>& ports, const std::string& fileName,
                    indFleetWrite::Progress progress);
    bool Running() const { return m_fleet->Running(); }
    const std::vector<indFleetWrite::Port>& Ports() const { return m_fleet->Ports(); }
    const std::vector<indFleetWrite::Outcome>& Outcomes() const { return m_fleet->Outcomes(); }
    const indFleetWrite::Live& LiveOf(int index) const { return m_fleet->LiveOf(index); }
    // A radio's change list: what its backup held against what it was given.
    const std::vector<indCompare::Difference>& ChangesOf(int index) const
    {
        return m_changes[static_cast<size_t>(index)];
    }
    // Ok when every radio was written and verified, else the first failure's result.
    cmcResult Status() const { return m_fleet->Status(); }
    // The one confirmation's words.
    std::string ConfirmText(const std::vector<indFleetWrite::Port>& ports,
                            const std::string& fileName) const;

private:
    indWriteJob& m_write;
    std::unique_ptr<indFleetWrite> m_fleet;
    std::vector<std::vector<indCompare::Difference>> m_changes;
};
