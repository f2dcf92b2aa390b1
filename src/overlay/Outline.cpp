/*
 * Reads an entry's lines one by one until a line beginning with "#" and turns each into a depth
 * and an optional definition.
 */
#include "overlay/Outline.h"

#include "overlay/cmcGTex.h"

std::vector<OutlineLine> ReadOutline(cmcGTex& gtex, const std::string& key)
{
    std::vector<OutlineLine> out;
    for (int n = 0;; ++n) {
        // Only a "#" line ends the loop; an empty line becomes an item of depth 0.
        const std::string line = gtex.GetLine(key, n);
        if (!line.empty() && line[0] == '#')
            break;
        OutlineLine o;
        const size_t plus = line.find('+');
        if (plus == std::string::npos) {
            // For example, "   " gives depth 3 and "  +X" gives depth 2 with definition "X".
            o.depth = static_cast<int>(line.size());
        } else {
            o.depth = static_cast<int>(plus);
            o.definition = line.substr(plus + 1);
        }
        out.push_back(std::move(o));
    }
    return out;
}
