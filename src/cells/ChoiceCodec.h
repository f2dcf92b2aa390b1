#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellIds.h"

class ICodecHost;

// A value chosen from a list: the cells of the entry listName + "_Cells" whose identifier
// is listId are the choices (index = value, altText or text = name). Space and backspace
// step through the list in its visual order, wrapping; Enter opens the choice list; typed
// letters and digits pick the choice they begin. Text
// pasted or imported into the cell that names a choice (in any case) picks that choice.
class ChoiceCodec {
public:
    std::string listName{};
    int32_t listId = Flex0;  // FlexMark for lists whose items carry marks
    // The value the list opens on; the current value when empty.
    std::optional<int32_t> startValue{};

    int Run(cmcCellCapsule& capsule, int32_t* value, int& repaint, int& opened) const;
    // The value is the byte; only its low byte is written back, and only on a change.
    int RunByte(cmcCellCapsule& capsule, uint8_t* value, int& repaint, int& opened) const;

    // Helpers of the list codecs, over the lists of the codecs' host (a capsule's host).
    // The name of a value; "error" when the list does not have it or there is no host.
    static std::string NameOf(ICodecHost* host, const std::string& listName, int32_t listId,
                              int32_t value);
    // Steps the value delta places in the list (a value not in it steps to the first
    // choice); false when the list has no choices, and the value stays.
    static bool StepInList(ICodecHost* host, const std::string& listName, int32_t listId,
                           int32_t* value, int delta);
    // Type to choose, as list boxes do: a typed character (the capsule's key, with what was
    // typed before it in typeAhead) picks the first choice whose name begins with the typed
    // text; the same letter typed again steps to the next choice that begins with it. False
    // when the key is no typed character or no choice begins with it; the value stays.
    static bool TypeToChoose(const cmcCellCapsule& capsule, const std::string& listName,
                             int32_t listId, int32_t* value);
    // The name that typing picks: the first that begins with the typed text (any case),
    // else, for a letter typed again, the next after current that begins with the last
    // letter; -1 for none.
    static int PickByTyping(const std::vector<std::string>& names, int current, std::string typed);
    // Opens the choice list window on the capsule.
    static void OpenList(cmcCellCapsule& capsule, int32_t listId, int32_t startValue,
                         const std::string& listName, int& opened);

private:
    // The value of the choice the capsule's input text names.
    bool FindName(const cmcCellCapsule& capsule, int32_t* value) const;
};
