/*
 * The list codec and the list helpers that other codecs share. Run first reads a choice from this
 * list, or pasted text naming a choice, into the value. It then shows the value's name, fully
 * selected. For key events it steps with space or backspace, opens the list on Enter, or picks a
 * choice by typing. Names, steps and choices all come from the host's cmcFCache. Type-to-choose
 * walks the list's byPosition order, while name lookup walks byValue. RunByte lets Run serve
 * values stored as one byte.
 */
#include "cells/ChoiceCodec.h"

#include "cells/CodecProtocol.h"
#include "cells/ICellPopups.h"
#include "cells/ICodecHost.h"
#include "cells/cmcFCache.h"
#include "platform/TextUtil.h"

std::string ChoiceCodec::NameOf(ICodecHost* host, const std::string& listName, int32_t listId,
                                int32_t value)
{
    // Without a host there is no list to look in, so the cell shows "error" instead of a name.
    if (host == nullptr)
        return "error";
    return host->Cache().NameOf(listName, listId, value);
}

bool ChoiceCodec::StepInList(ICodecHost* host, const std::string& listName, int32_t listId,
                             int32_t* value, int delta)
{
    if (host == nullptr)
        return false;
    cmcFCache& cache = host->Cache();
    cache.List(listName, listId);  // stepping needs the list loaded
    return cache.Step(listName, listId, *value, delta, value);
}

int ChoiceCodec::PickByTyping(const std::vector<std::string>& names, int current, std::string typed)
{
    // An empty prefix would match every name at compare, so it would pick index 0; it is refused
    // instead.
    if (typed.empty())
        return -1;
    // The typed text is upper-cased and each name is trimmed and upper-cased, so the match ignores
    // ASCII case and surrounding blanks.
    typed = CodecProtocol::Upper(typed);
    const auto begins = [&names](size_t i, const std::string& p) {
        const std::string name = CodecProtocol::Upper(txt::Trim(names[i]));
        return name.compare(0, p.size(), p) == 0;
    };
    // The whole typed text is tried first. For names {"Apple","Banana","Berry"}, typing "BE"
    // matches index 2.
    for (size_t i = 0; i < names.size(); ++i)
        if (begins(i, typed))
            return static_cast<int>(i);
    // No name begins with the whole text: the last letter alone, from the one after the
    // current (the same letter typed again steps on, as list boxes do).
    if (typed.size() < 2)
        return -1;
    // Example: on Banana (current 1), typing B again gives "BB", which no name begins with. The
    // letter "B" is then searched from index 2 and finds Berry (2). Typing B once more from 2
    // tries 0, then 1, and returns Banana.
    const std::string letter = typed.substr(typed.size() - 1);
    // A value not in the list (current -1) starts the search at the first name.
    const size_t from = current >= 0 ? static_cast<size_t>(current) + 1 : 0;
    for (size_t k = 0; k < names.size(); ++k) {
        // The modulo wraps to the start, so each name is tried once and the current name comes
        // last.
        const size_t i = (from + k) % names.size();
        if (begins(i, letter))
            return static_cast<int>(i);
    }
    return -1;
}

bool ChoiceCodec::TypeToChoose(const cmcCellCapsule& capsule, const std::string& listName,
                               int32_t listId, int32_t* value)
{
    // Keys outside 1..255 give 0 here, so they are refused along with space and control
    // characters.
    const char typed = CodecProtocol::TypedChar(capsule.key);
    if (static_cast<unsigned char>(typed) <= ' ')
        return false;
    cmcFCache* cache = CodecProtocol::Cache(capsule);
    if (cache == nullptr)
        return false;
    // The typeAhead text is used whole only when it ends in this key; otherwise the key alone
    // starts a new prefix.
    std::string prefix = capsule.typeAhead;
    if (prefix.empty() || prefix.back() != typed)
        prefix = std::string(1, typed);
    const std::vector<cmcFChoice>& choices = cache->List(listName, listId).byPosition;
    std::vector<std::string> names;
    int current = -1;
    // A choice without a name gets an empty string, so positions in names stay aligned with
    // choices. current is the first position holding the value.
    for (const cmcFChoice& c : choices) {
        if (c.value == *value && current < 0)
            current = static_cast<int>(names.size());
        names.push_back(c.name != nullptr ? *c.name : std::string());
    }
    const int pick = PickByTyping(names, current, prefix);
    if (pick < 0)
        return false;
    *value = choices[static_cast<size_t>(pick)].value;
    return true;
}

void ChoiceCodec::OpenList(cmcCellCapsule& capsule, int32_t listId, int32_t startValue,
                           const std::string& listName, int& opened)
{
    ICellPopups* popups = CodecProtocol::Popups(capsule);
    if (popups == nullptr)
        return;
    // opened is set only after the window is asked for; without popups it is left as the caller
    // had it.
    popups->OpenChoiceList(capsule, listId, startValue, CodecProtocol::Texts(capsule), listName);
    opened = cmcCellCapsule::kResultPopup;
}

bool ChoiceCodec::FindName(const cmcCellCapsule& capsule, int32_t* value) const
{
    cmcFCache* cache = CodecProtocol::Cache(capsule);
    if (cache == nullptr)
        return false;
    // An exact match, not a prefix, ignoring case and blanks; with duplicate names the first in
    // byValue order wins.
    const std::string typed = CodecProtocol::Upper(txt::Trim(capsule.inputText));
    if (typed.empty())
        return false;
    for (const cmcFChoice& c : cache->List(listName, listId).byValue) {
        if (c.name != nullptr && CodecProtocol::Upper(txt::Trim(*c.name)) == typed) {
            *value = c.value;
            return true;
        }
    }
    return false;
}

int ChoiceCodec::Run(cmcCellCapsule& capsule, int32_t* value, int& /*repaint*/, int& opened) const
{
    // A context from another list or window is not this codec's request. It returns 0 without
    // touching the display.
    if (CodecProtocol::ForeignContext(capsule, listId))
        return 0;
    int changed = 0;
    int32_t chosen;
    // A choice from the list always counts as a change, even when it equals the stored value; a
    // named paste counts only when it differs.
    if (CodecProtocol::ChoiceFor(capsule, listId, &chosen)) {
        *value = chosen;
        changed = 1;
    } else if (capsule.inputMode == cmcCellCapsule::kInputText && FindName(capsule, &chosen)) {
        // Text pasted or imported into the cell: the choice of that name, as if picked.
        changed = chosen != *value;
        *value = chosen;
    }
    // The value is shown before keys are handled, so the display is right even when no key acts.
    CodecProtocol::Show(capsule, NameOf(capsule.host, listName, listId, *value));
    if (CodecProtocol::HandlesKeys(capsule)) {
        switch (capsule.key) {
            case cmcCellCapsule::kKeySpace:
            case cmcCellCapsule::kKeyBackspace: {
                int32_t v = *value;
                // Space steps forward and backspace back. Only a step that moves the value marks a
                // change and shows the new name.
                if (StepInList(capsule.host, listName, listId, &v,
                               capsule.key == cmcCellCapsule::kKeySpace ? 1 : -1) &&
                    v != *value) {
                    *value = v;
                    changed = 1;
                    CodecProtocol::Show(capsule, NameOf(capsule.host, listName, listId, v));
                }
                break;
            }
            case cmcCellCapsule::kKeyEnter:
                // The list opens on startValue when it is set, else on the stored value.
                OpenList(capsule, listId, startValue.value_or(*value), listName, opened);
                break;
            default: {
                int32_t v = *value;
                // Every other key is tried as type-to-choose.
                if (TypeToChoose(capsule, listName, listId, &v) && v != *value) {
                    *value = v;
                    changed = 1;
                    CodecProtocol::Show(capsule, NameOf(capsule.host, listName, listId, v));
                }
                break;
            }
        }
    }
    return changed;
}

int ChoiceCodec::RunByte(cmcCellCapsule& capsule, uint8_t* value, int& repaint, int& opened) const
{
    // Run works on 32 bits. Only the low byte of a changed result is kept, so a chosen 300 is
    // stored as 44.
    int32_t v = *value;
    const int changed = Run(capsule, &v, repaint, opened);
    if (changed)
        *value = static_cast<uint8_t>(v & 0xFF);
    return changed;
}
