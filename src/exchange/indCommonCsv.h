#pragma once
#include <string>
#include <vector>

class cmcGTex;
class indRulesHost;

// The memory channels in the column layout that open-source radio programming tools
// exchange: Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq, DtcsCode,
// DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip, Power, Comment and the four digital
// voice columns URCALL, RPT1CALL, RPT2CALL, DVCODE. One row per channel in use; Location
// numbers the channels of all banks from 1 in bank order (a table whose locations start at 0
// is read as numbered from 0). Frequency and Offset are in MHz; Duplex is "" (transmit on the
// receive frequency), "+" or "-" (the offset added or taken away), "split" (Offset is the
// transmit frequency) or "off" (transmit inhibited).
//
// Tone says which tone columns count (the others hold fillers, usually 88.5 and 023): ""
// none; "Tone" sends rToneFreq; "TSQL" sends and receives cToneFreq; "DTCS" sends and
// receives DtcsCode; "Cross" takes its CrossMode, "<sent>-><received>" with "Tone" or "DTCS"
// on either side or nothing: a sent tone is rToneFreq, a sent code DtcsCode, a received tone
// cToneFreq, a received code RxDtcsCode. DtcsPolarity is two letters, transmit then receive,
// "N" normal and "R" reversed. Mode is "FM" (wide) or "NFM" (narrow); Skip is "S" for a
// channel that scan passes over, empty for a scanned one; Power is in watts ("5.0W"), read to
// the nearest of the model type's levels (a level's name is read too).
//
// An import takes what the radio can hold and lists, by location, every row and value it
// could not take and every row it put elsewhere: a row whose location the radio lacks (or an
// earlier row took) goes to the next free channel, one not in use and named by no row. The
// radio keeps no channel names, steps, comments or digital voice fields: they are listed too.
class indCommonCsv {
public:
    indCommonCsv(indRulesHost& host, cmcGTex& texts);

    // Whether a table's header row is this layout (it names Location and Frequency).
    static bool Recognise(const std::string& file);

    // The table, with CR LF line ends (UTF-8: the texts are ASCII).
    std::string Export();
    int Exported() const { return m_exported; }
    // The line that confirms an export: how many channels went to which file, then what the
    // layout could not carry.
    std::string ExportedTo(const std::string& path);
    // Takes what the radio can hold into the working image, as one step of its edit
    // history; the lines of what it could not hold, or put elsewhere, come back (empty when
    // everything was taken as it stood).
    std::vector<std::string> Import(const std::string& file);
    // The rows the last import took.
    int Changed() const { return m_changed; }
    // The rows and values it left out (each listed), apart from what the radio keeps nowhere
    // (names, steps, comments, digital voice fields) and the rows it put elsewhere.
    int LeftOut() const { return m_leftOut; }
    // The message after an import: what was taken, then what was not.
    std::string Describe(const std::vector<std::string>& notHeld);

    static constexpr int kColumnCount = 21;
    static const char* const kColumns[kColumnCount];

private:
    std::string Line(int n);

    indRulesHost& m_host;
    cmcGTex& m_texts;
    int m_exported = 0;
    int m_changed = 0;
    int m_leftOut = 0;
    std::vector<std::string> m_notWritten;
};
