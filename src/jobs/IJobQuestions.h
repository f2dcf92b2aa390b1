#pragma once
#include <string>
#include <vector>

#include "rules/indCheckList.h"
#include "rules/indCompare.h"

// The questions a job asks and the things it must tell before it goes on. The job decides
// when to ask and what an answer means; the front end answers: the window with dialogs,
// the command line with its options, a test with a script.
class IJobQuestions {
public:
    // The cautions of a write, each a yes or no before anything is sent.
    enum class Caution {
        Unkept,         // settings the radio never receives were changed
        MakerMode,      // the maker settings are written too
        ClonePassword,  // the image sets a clone password in the radio
        Write,          // the plain "write to the radio?" (when no change list is shown)
    };

    virtual ~IJobQuestions() = default;
    // The checks refused the image: text says why, findings where (may be empty). Nothing
    // was sent; the job ends.
    virtual void Refused(const std::string& text,
                         const std::vector<indCheckList::Finding>& findings) = 0;
    // The checks found warnings only: true writes anyway.
    virtual bool GoOnDespite(const std::string& text,
                             const std::vector<indCheckList::Finding>& findings) = 0;
    virtual bool Confirm(Caution caution) = 0;
    // One radio's change list, what it holds against what it will hold: true writes.
    virtual bool ConfirmChanges(const std::string& question,
                                std::vector<indCompare::Difference>& changes) = 0;
    // A fleet's one confirmation, naming the file and the radios: true writes them all.
    virtual bool ConfirmFleet(const std::string& text) = 0;
    // The clone password of a radio that wants one and was given none; false stops.
    virtual bool AskPassword(bool write, std::string& password) = 0;
    // The programming record could not keep a radio's line: text says so and why. The radio's
    // job stands as it ended; the dealer must hear it all the same.
    virtual void NotRecorded(const std::string& text) = 0;
};
