#pragma once
#include <string>
#include <vector>

class cmcGTex;
class indRulesHost;

// The memory channels in the column layout that open-source radio programming tools
// exchange: Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq, DtcsCode,
// DtcsPolarity, Mode, TStep, Skip, Power, Comment. One row per channel in use; Location
// numbers the channels of all banks from 1 in bank order. Frequency and Offset are in MHz;
// Duplex is "" (transmit on the receive frequency), "+" or "-" (the offset added or taken
// away), "split" (Offset is the transmit frequency) or "off" (transmit inhibited); Tone is
// "" (none), "Tone" (rToneFreq sent, no squelch tone), "TSQL" (cToneFreq sent and
// required) or "DTCS" (DtcsCode both ways; DtcsPolarity "N" or "R" for transmit, then
// receive); Mode is "FM" (wide) or "NFM" (narrow); Skip is "S" for a channel that scan
// passes over; Power is the name of a power level. The radio keeps no channel names, steps
// or comments: an import lists them, and every other value the radio cannot hold, by
// location, and takes the rest.
class indCommonCsv {
public:
    indCommonCsv(indRulesHost& host, cmcGTex& texts);

    // Whether a table's header row is this layout (it names Location and Frequency).
    static bool Recognise(const std::string& file);

    // The table, with CR LF line ends (UTF-8: the texts are ASCII).
    std::string Export();
    int Exported() const { return m_exported; }
    // The line that confirms an export: how many channels went to which file.
    std::string ExportedTo(const std::string& path);
    // Takes what the radio can hold into the working image; the lines of what it could not
    // hold come back (empty when everything was taken).
    std::vector<std::string> Import(const std::string& file);
    // The rows the last import took.
    int Changed() const { return m_changed; }
    // The rows and values it left out (each listed), apart from what the radio keeps nowhere
    // (names, steps, comments).
    int LeftOut() const { return m_leftOut; }
    // The message after an import: what was taken, then what was not.
    std::string Describe(const std::vector<std::string>& notHeld);

    static const char* const kColumns[15];

private:
    std::string Line(int n);

    indRulesHost& m_host;
    cmcGTex& m_texts;
    int m_exported = 0;
    int m_changed = 0;
    int m_leftOut = 0;
};
