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
    OtherRadio = 26,     // not the radio the job began with (its serial number): nothing written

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

// A clone file reader's or writer's own code (1 to 9) as a result: 30 plus the code.
constexpr cmcResult cmcFileResult(int fileCode)
{
    return fileCode == 0 ? cmcResult::Ok : static_cast<cmcResult>(30 + fileCode);
}

// A code the link or an older caller reports as a number, as the result it is. Codes the
// type does not name (the adjustment driver's own) come back as they are.
constexpr cmcResult cmcResultOf(int code)
{
    return static_cast<cmcResult>(code);
}

// The overlay key of a result's words: "GI_Mess_Result_" and the name ("" for a number the
// type does not name, which a caller words itself).
constexpr const char* cmcResultKey(cmcResult r)
{
    switch (r) {
        case cmcResult::Ok:
            return "GI_Mess_Result_Ok";
        case cmcResult::NoPort:
            return "GI_Mess_Result_NoPort";
        case cmcResult::Echo:
            return "GI_Mess_Result_Echo";
        case cmcResult::Timeout:
            return "GI_Mess_Result_Timeout";
        case cmcResult::Frame:
            return "GI_Mess_Result_Frame";
        case cmcResult::FrameCount:
            return "GI_Mess_Result_FrameCount";
        case cmcResult::Incomplete:
            return "GI_Mess_Result_Incomplete";
        case cmcResult::Outside:
            return "GI_Mess_Result_Outside";
        case cmcResult::NoEndAck:
            return "GI_Mess_Result_NoEndAck";
        case cmcResult::WrongRadio:
            return "GI_Mess_Result_WrongRadio";
        case cmcResult::NewerRadio:
            return "GI_Mess_Result_NewerRadio";
        case cmcResult::NotThisImage:
            return "GI_Mess_Result_NotThisImage";
        case cmcResult::NewerData:
            return "GI_Mess_Result_NewerData";
        case cmcResult::WriteFailed:
            return "GI_Mess_Result_WriteFailed";
        case cmcResult::Refused:
            return "GI_Mess_Result_Refused";
        case cmcResult::Password:
            return "GI_Mess_Result_Password";
        case cmcResult::VerifyFailed:
            return "GI_Mess_Result_VerifyFailed";
        case cmcResult::TableFile:
            return "GI_Mess_Result_TableFile";
        case cmcResult::TableRefused:
            return "GI_Mess_Result_TableRefused";
        case cmcResult::TablePartial:
            return "GI_Mess_Result_TablePartial";
        case cmcResult::ChecksRefused:
            return "GI_Mess_Result_ChecksRefused";
        case cmcResult::BackupNotKept:
            return "GI_Mess_Result_BackupNotKept";
        case cmcResult::OtherRadio:
            return "GI_Mess_Result_OtherRadio";
        case cmcResult::FileOpen:
            return "GI_Mess_Result_FileOpen";
        case cmcResult::FileAccess:
            return "GI_Mess_Result_FileAccess";
        case cmcResult::FileModel:
            return "GI_Mess_Result_FileModel";
        case cmcResult::FileExtra:
            return "GI_Mess_Result_FileExtra";
        case cmcResult::FileMapRev:
            return "GI_Mess_Result_FileMapRev";
        case cmcResult::FileFormat:
            return "GI_Mess_Result_FileFormat";
        case cmcResult::FileCoverage:
            return "GI_Mess_Result_FileCoverage";
        case cmcResult::FileData:
            return "GI_Mess_Result_FileData";
        case cmcResult::FileNewer:
            return "GI_Mess_Result_FileNewer";
        case cmcResult::Usage:
            return "GI_Mess_Result_Usage";
        case cmcResult::Cancelled:
            return "GI_Mess_Result_Cancelled";
        case cmcResult::NotStarted:
            return "GI_Mess_Result_NotStarted";
    }
    return "";
}

// Every value, for the tables that must name each one (the README, the overlay check).
inline constexpr cmcResult kAllResults[] = {
    cmcResult::Ok,
    cmcResult::NoPort,
    cmcResult::Echo,
    cmcResult::Timeout,
    cmcResult::Frame,
    cmcResult::FrameCount,
    cmcResult::Incomplete,
    cmcResult::Outside,
    cmcResult::NoEndAck,
    cmcResult::WrongRadio,
    cmcResult::NewerRadio,
    cmcResult::NotThisImage,
    cmcResult::NewerData,
    cmcResult::WriteFailed,
    cmcResult::Refused,
    cmcResult::Password,
    cmcResult::VerifyFailed,
    cmcResult::TableFile,
    cmcResult::TableRefused,
    cmcResult::TablePartial,
    cmcResult::ChecksRefused,
    cmcResult::BackupNotKept,
    cmcResult::FileOpen,
    cmcResult::FileAccess,
    cmcResult::FileModel,
    cmcResult::FileExtra,
    cmcResult::FileMapRev,
    cmcResult::FileFormat,
    cmcResult::FileCoverage,
    cmcResult::FileData,
    cmcResult::FileNewer,
    cmcResult::Usage,
    cmcResult::Cancelled,
    cmcResult::NotStarted,
};
