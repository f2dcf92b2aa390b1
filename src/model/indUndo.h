#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Undo and redo of the edits of the working image. Every edit step keeps the bytes it
// changed (address, before, after), so a step costs what it changed and the history has no
// limit within a document. The step's description names the setting ("Channel 3 Receive
// Frequency"); the menu shows it. Its source says where the description came from, in words
// no language changes (a sheet's cell, an overlay line), so that a new language can name
// the step again.
class indUndo {
public:
    // Remembers the image as it is before an edit.
    void Begin(const uint8_t* image, size_t size);
    // After the edit: when the image differs from what Begin saw, records a step and drops
    // the steps that could have been redone. Answers whether a step was recorded.
    bool Commit(const uint8_t* image, size_t size, const std::string& description,
                const std::string& source = {});
    // Drops what Begin remembered without recording anything.
    void Cancel()
    {
        if (!m_grouped)
            m_before.clear();
    }
    // One step of many edits (a paste types many cells): between BeginGroup and EndGroup the
    // edits' own Begin and Commit record nothing, and EndGroup records what the image holds
    // then against what it held at BeginGroup. Answers whether a step was recorded.
    void BeginGroup(const uint8_t* image, size_t size);
    bool EndGroup(const uint8_t* image, size_t size, const std::string& description,
                  const std::string& source = {});
    bool Grouped() const { return m_grouped; }

    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    const std::string& UndoDescription() const;
    const std::string& RedoDescription() const;
    // Puts the bytes of the last step back as they were (Undo) or as it left them (Redo).
    bool Undo(uint8_t* image, size_t size);
    bool Redo(uint8_t* image, size_t size);
    // Names every step again (after a change of language): again gets the step's description
    // and source and answers the new description.
    void Redescribe(const std::function<std::string(const std::string& description,
                                                    const std::string& source)>& again);
    // New, open and clone read start a new history.
    void Clear();
    size_t Steps() const { return m_steps.size(); }

private:
    struct Change {
        uint32_t address;
        uint8_t before;
        uint8_t after;
    };
    struct Step {
        std::string description;
        std::string source;
        std::vector<Change> changes;
    };
    std::vector<Step> m_steps;
    size_t m_done = 0;  // steps [0, m_done) are applied
    std::vector<uint8_t> m_before;
    bool m_grouped = false;
};
