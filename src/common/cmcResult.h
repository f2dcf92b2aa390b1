#pragma once

// The one outcome of everything the program does with a radio, a clone file or a table:
// the link, the radio session, the jobs, the imports and the command line all report one of
// these. The number is the command line's exit status, so each value is fixed once here and
// listed in the README's table; the words a dealer reads come from the overlay (one key per
// value, "GI_Mess_Result_" followed by the name).
enum class cmcResult : int {
    Ok = 0,

    // The link and the radio.
    NoPort = 2,         // the serial device did not open
    Echo = 4,           // an echoing or faulty cable
    Timeout = 5,        // the radio did not answer in time
    Frame = 6,          // a damaged frame
    FrameCount = 7,     // the end frame counted other frames than arrived
    Incomplete = 8,     // addresses missing from a read
    Outside = 9,        // data outside the expected ranges
    NoEndAck = 10,      // the radio did not acknowledge the end of a write
    WrongRadio = 11,    // a radio of another family
    NewerRadio = 14,    // a radio newer than this program knows
    NotThisImage = 15,  // the radio's memory is not of the document's model type
    NewerData = 16,     // data of a newer kind than this program may load
    WriteFailed = 17,   // the port took no more bytes
    Refused = 18,       // the radio refused the operation
    Password = 19,      // a clone password is wanted and was not given, or was refused
    VerifyFailed = 20,  // written, but the radio holds other bytes than were sent

    // Tables and settings text.
    TableFile = 21,     // the table cannot be read or written
    TableRefused = 22,  // values the cells refuse: nothing was taken
    TablePartial = 23,  // some rows or values were taken, others left out (each listed)

    // Before anything is sent.
    ChecksRefused = 24,  // the document's checks refuse it: nothing was written
    BackupNotKept = 25,  // the backup read could not be saved: nothing was written

    // Clone files: 30 plus the reader's and writer's own code.
    FileOpen = 31,
    FileAccess = 32,
    FileModel = 33,
    FileExtra = 34,
    FileMapRev = 35,
    FileFormat = 36,
    FileCoverage = 37,
    FileData = 38,
    FileNewer = 39,

    Usage = 64,  // a command line that cannot be read

    // Not exit statuses of their own.
    Cancelled = -1,   // the dealer stopped the job: nothing to say
    NotStarted = -2,  // the link would not start (busy, bad ranges)
};

// The command line's exit status for a result (a cancelled or unstarted job exits 1).
constexpr int cmcExitCode(cmcResult r)
{
    const int n = static_cast<int>(r);
    return n < 0 ? 1 : n;
}
