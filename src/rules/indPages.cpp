#include "rules/indPages.h"

#include <algorithm>

#include "common/cmcEeprom.h"
#include "overlay/Outline.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"

namespace {

constexpr const char* kTreeBody = "GI_Tree_Main_Body";

// The sheet entry a tree node opens: the name after "CallSheet:", past a "[...]" style and
// up to "," or ")"; empty when the node opens none.
std::string EntryOf(const std::string& definition)
{
    const size_t at = definition.find("CallSheet:");
    if (at == std::string::npos)
        return {};
    std::string target = txt::UpTo(std::string_view(definition).substr(at + 10), ",)");
    if (!target.empty() && target[0] == '[')
        target = target.substr(std::min(target.size(), target.find(']') + 1));
    return target;
}

// Walks the tree's lines; keep(definition) says whether a node stays.
template <typename Keep>
std::vector<std::string> Walk(cmcGTex& texts, Keep keep)
{
    std::vector<std::string> out;
    int droppedDepth = -1;  // depth of the node being left out with its children, or -1
    for (const OutlineLine& line : ReadOutline(texts, kTreeBody)) {
        if (line.definition.empty())
            continue;
        if (droppedDepth >= 0 && line.depth > droppedDepth)
            continue;
        droppedDepth = -1;
        if (!keep(line.definition)) {
            droppedDepth = line.depth;
            continue;
        }
        if (std::string entry = EntryOf(line.definition); !entry.empty())
            out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

bool indPages::ExtendedAccess(const cmcEeprom& image)
{
    return (image.GetByte(0x000B) & 0x10) != 0;
}

bool indPages::Dropped(const cmcCellObj& node, const indPageState& s)
{
    const int type = s.modelType;
    const bool removed[8] = {
        !s.maker,                // 0: maker entries
        type != 0,               // 1: LMR only
        type != 1 && type != 2,  // 2: PMR kinds only
        type != 2,               // 3: digital-signalling PMR only
        type == 3,               // 4: not on PMR446 digital
        !s.extendedAccess,       // 5: extended access
        !s.adjust,               // 6: adjustment mode
        false,
    };
    for (int k = 0; k < 8; ++k)
        if (removed[k] && node.UserFlag(k))
            return true;
    return false;
}

std::vector<std::string> indPages::Sheets(cmcGTex& texts, const indPageState& state)
{
    return Walk(texts, [&state](const std::string& definition) {
        cmcCellObj node;
        node.ParseCell(definition, nullptr, nullptr);
        return !Dropped(node, state);
    });
}

std::vector<std::string> indPages::Offered(cmcGTex& texts, const indPageState& state,
                                           const std::vector<std::string>& entries)
{
    const auto has = [](const std::vector<std::string>& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    };
    const std::vector<std::string> kept = Sheets(texts, state);
    const std::vector<std::string> all = Walk(texts, [](const std::string&) { return true; });
    std::vector<std::string> out;
    for (const std::string& entry : entries)
        if ((has(kept, entry) || !has(all, entry)) && !has(out, entry))
            out.push_back(entry);
    return out;
}
