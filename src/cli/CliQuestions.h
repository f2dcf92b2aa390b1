#pragma once
#include <string>

#include "jobs/IJobQuestions.h"

class cmcGTex;

// The command line's answers to a job's questions: the dealer gave them as options before
// the job began, so nothing is asked. Refusals and warnings are written to standard error.
class CliQuestions : public IJobQuestions {
public:
    explicit CliQuestions(cmcGTex& texts) : m_texts(texts) {}
    void Refused(const std::string& text,
                 const std::vector<indCheckList::Finding>& findings) override;
    bool GoOnDespite(const std::string& text,
                     const std::vector<indCheckList::Finding>& findings) override;
    bool Confirm(Caution) override { return true; }
    bool ConfirmChanges(const std::string&, std::vector<indCompare::Difference>&) override
    {
        return true;
    }
    bool ConfirmFleet(const std::string&) override { return true; }
    // A password not given on the command line is not asked for: the job ends with the
    // password's result.
    bool AskPassword(bool, std::string&) override { return false; }
    // A radio's line the programming record could not keep: a warning on standard error.
    // The radio's outcome and exit status stand as they are.
    void NotRecorded(const std::string& text) override;
    // The words of the last refusal, for --json.
    const std::string& LastRefusal() const { return m_refusal; }
    const std::string& NotRecordedText() const { return m_notRecorded; }

private:
    std::string Where(const std::vector<indCheckList::Finding>& findings) const;
    cmcGTex& m_texts;
    std::string m_refusal;
    std::string m_notRecorded;
};
