#pragma once
#include <string_view>

// Counts of live objects of the kinds whose leaks tests look for (windows that free
// themselves when closed). Each kind counts under its own name; one table serves all.
namespace live {
void Born(std::string_view kind);
void Died(std::string_view kind);
int Count(std::string_view kind);
}  // namespace live
