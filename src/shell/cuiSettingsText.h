#pragma once
#include <string>

class indRulesHost;

// The File menu's settings texts: every setting of the image written to a text file, one a
// line, and such a file typed back into the settings (all or nothing, problems listed by
// line).
class cuiSettingsText {
public:
    // 0 when written (and confirmed with where and how many); -1 when cancelled; 1 when the
    // file could not be written.
    static int Export(indRulesHost& host, const std::string& name = {});
    // 0 when imported; -1 when cancelled; 1 when the file could not be read or had problems.
    static int Import(indRulesHost& host);
};
