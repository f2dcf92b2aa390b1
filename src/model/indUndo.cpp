/*
 * Turns each edit into a step of changed bytes by comparing the image at Commit with the copy
 * Begin took, so every Begin must be followed by Commit or Cancel. BeginGroup and EndGroup bracket
 * many such pairs: while grouped, Begin keeps the group's copy and Commit records nothing. Steps
 * live in one list where m_done splits applied steps from redoable ones; Undo and Redo move that
 * split by one.
 */
#include "model/indUndo.h"

namespace {

// Returned by reference when no step exists, so it needs static lifetime.
const std::string kNone;

}  // namespace

void indUndo::Begin(const uint8_t* image, size_t size)
{
    if (!m_grouped)
        m_before.assign(image, image + size);
}

void indUndo::BeginGroup(const uint8_t* image, size_t size)
{
    // Clearing the flag first lets Begin take the copy even when a group is already open; setting
    // it afterwards makes the edits' own Begin calls keep it.
    m_grouped = false;
    Begin(image, size);
    m_grouped = true;
}

bool indUndo::EndGroup(const uint8_t* image, size_t size, const std::string& description,
                       const std::string& source)
{
    if (!m_grouped)
        return false;
    m_grouped = false;
    return Commit(image, size, description, source);
}

bool indUndo::Commit(const uint8_t* image, size_t size, const std::string& description,
                     const std::string& source)
{
    if (m_grouped)
        return false;
    // A size that differs from the copy, including an empty copy after no Begin, records nothing
    // and drops the copy.
    if (m_before.size() != size) {
        m_before.clear();
        return false;
    }
    Step step;
    step.description = description;
    step.source = source;
    for (size_t a = 0; a < size; ++a)
        if (m_before[a] != image[a])
            step.changes.push_back({static_cast<uint32_t>(a), m_before[a], image[a]});
    m_before.clear();
    if (step.changes.empty())
        return false;
    // Drops the redoable steps: with 5 steps and m_done 3, steps 3 and 4 go, the new step becomes
    // the fourth and m_done is 4.
    m_steps.resize(m_done);
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
    return true;
}

void indUndo::Redescribe(const std::function<std::string(const std::string& description,
                                                         const std::string& source)>& again)
{
    for (Step& step : m_steps)
        step.description = again(step.description, step.source);
}

const std::string& indUndo::UndoDescription() const
{
    return CanUndo() ? m_steps[m_done - 1].description : kNone;
}

const std::string& indUndo::RedoDescription() const
{
    return CanRedo() ? m_steps[m_done].description : kNone;
}

bool indUndo::Undo(uint8_t* image, size_t size)
{
    if (!CanUndo())
        return false;
    const Step& step = m_steps[m_done - 1];
    // Addresses at or past size are skipped, so a smaller image is only partly restored.
    for (const Change& c : step.changes)
        if (c.address < size)
            image[c.address] = c.before;
    --m_done;
    return true;
}

bool indUndo::Redo(uint8_t* image, size_t size)
{
    if (!CanRedo())
        return false;
    const Step& step = m_steps[m_done];
    for (const Change& c : step.changes)
        if (c.address < size)
            image[c.address] = c.after;
    ++m_done;
    return true;
}

void indUndo::Clear()
{
    m_steps.clear();
    m_done = 0;
    m_before.clear();
    m_grouped = false;
}
