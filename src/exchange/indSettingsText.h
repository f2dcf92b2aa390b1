#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"

class cmcGTex;
class indActiveCell;
class indRulesHost;

// Every setting of the model type's sheets as plain text, one a line:
//   Sheet / Row / Column = value
// in the tree's order (the channel sheet after the memory channel page), each value as its
// cell shows it, so that two files compare with any diff tool and a fleet's programming can
// be kept under version control. A setting the radio does not keep (a text the program holds
// only while it runs, a cell this model type has no storage for) is left out: the maker's
// view writes it with "~ " before it, and an import passes over such a line it does not know.
// Lines that begin with "#" are comments. Import types each value into its cell as a user would, on
// a copy of the working image; only when every value was taken does the copy replace the working
// image. Texts inside are in the overlay's code page; the converters turn them into the file's
// encoding (UTF-8).
class indSettingsText {
public:
    struct Setting {
        std::string key;  // "Sheet / Row / Column"
        cmcCellObj cell;
        bool channel = false;  // a memory channel's cell: drawn in the bank that holds it
        bool kept = true;      // the radio keeps it
    };
    struct Problem {
        int line = 0;  // counted from 1
        std::string text;
    };
    using Convert = std::function<bool(const std::string& in, std::string& out)>;

    indSettingsText(indRulesHost& host, cmcGTex& texts);
    void SetConverters(Convert toFile, Convert fromFile);

    // The whole text, LF line ends.
    std::string Export();
    // The settings the last export wrote (the kept ones).
    int Exported() const { return m_exported; }
    // Types the file's values into a copy of the working image; the copy replaces the working
    // image only when every line was understood and every value taken. Empty when imported.
    std::vector<Problem> Import(const std::string& file);
    // The settings the last successful import changed.
    int Changed() const { return m_changed; }
    // The line that confirms an export: how many settings went to which file.
    std::string ExportedTo(const std::string& path) const;
    // The line that confirms an import.
    std::string ImportedFrom(const std::string& path) const;
    // The message for a failed import: a head line, then one line per problem.
    std::string Describe(const std::vector<Problem>& problems) const;

    // The settings of the host's model type, in the order they are written; keys are unique.
    std::vector<Setting> Settings();
    // The text a setting's cell shows on the rules' working image, on one line; empty for a
    // channel that no bank holds.
    static std::string Shown(indActiveCell& rules, const Setting& s);

private:
    std::string Line(int n) const;

    indRulesHost& m_host;
    cmcGTex& m_texts;
    Convert m_toFile;
    Convert m_fromFile;
    int m_exported = 0;
    int m_changed = 0;
};
