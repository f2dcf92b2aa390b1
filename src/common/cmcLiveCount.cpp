/*
 * Keeps one table of live object counts for the whole process, made on first use: Born adds one,
 * Died takes one away, Count reads it.
 */
#include "common/cmcLiveCount.h"

#include <map>
#include <string>

namespace live {
namespace {
std::map<std::string, int, std::less<>>& Counts()
{
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}
}  // namespace

void Born(std::string_view kind)
{
    auto& counts = Counts();
    auto it = counts.find(kind);
    if (it == counts.end())
        it = counts.emplace(std::string(kind), 0).first;
    ++it->second;
}

void Died(std::string_view kind)
{
    // A kind that was never born is left out rather than added, so no count starts below zero; an
    // unknown kind counts 0.
    auto& counts = Counts();
    if (auto it = counts.find(kind); it != counts.end())
        --it->second;
}

int Count(std::string_view kind)
{
    const auto& counts = Counts();
    const auto it = counts.find(kind);
    return it == counts.end() ? 0 : it->second;
}
}  // namespace live
