/*
 * Keeps one TestServices behind a file-local pointer and points each plat::Get() slot at its
 * members; Services() builds it on first use.
 */
#include "support/TestServices.h"

#include <memory>

#include "platform/Services.h"

namespace qvtest {

namespace {
std::unique_ptr<TestServices> g_services;
}

TestServices& Services()
{
    if (!g_services)
        ResetServices();
    return *g_services;
}

void ResetServices()
{
    auto next = std::make_unique<TestServices>();
    plat::Services& s = plat::Get();
    s.clock = &next->clock;
    s.timers = &next->timers;
    s.boxes = &next->boxes;
    s.settings = &next->settings;
    s.desktop = &next->desktop;
    s.files = &next->files;
    s.fatalBox = nullptr;
    // The new set is wired into plat::Get() before the old one is destroyed here, so the slots
    // never point at freed doubles.
    g_services = std::move(next);
}

}  // namespace qvtest
