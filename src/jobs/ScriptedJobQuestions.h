#pragma once
#include <string>
#include <vector>

#include "jobs/IJobQuestions.h"

// A job's questions answered from a script, for tests and benchmarks: yes to every warning,
// caution, change list and fleet, and the clone password when asked (none when password is
// empty). What the job told and how often it asked are kept to be looked at.
class ScriptedJobQuestions : public IJobQuestions {
public:
    void Refused(const std::string& text, const std::vector<indCheckList::Finding>&) override
    {
        told.push_back(text);
    }
    bool GoOnDespite(const std::string&, const std::vector<indCheckList::Finding>&) override
    {
        return true;
    }
    bool Confirm(Caution) override { return true; }
    bool ConfirmChanges(const std::string&, std::vector<indCompare::Difference>&) override
    {
        return true;
    }
    bool ConfirmFleet(const std::string&) override { return true; }
    bool AskPassword(bool, std::string& given) override
    {
        ++passwordAsked;
        given = password;
        return !password.empty();
    }
    void NotRecorded(const std::string& text) override { told.push_back(text); }

    std::string password;
    int passwordAsked = 0;
    std::vector<std::string> told;  // refusals and records not kept, in order
};
