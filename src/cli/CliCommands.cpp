#include "cli/CliCommands.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "cli/CliFleet.h"
#include "cli/CliOptions.h"
#include "cli/CliQuestions.h"
#include "cli/CliReport.h"
#include "cli/CliStation.h"
#include "cli/CliUi.h"
#include "exchange/indHeadlessHost.h"
#include "jobs/indFleetJob.h"
#include "jobs/indProgrammingRecord.h"
#include "jobs/indReadJob.h"
#include "jobs/indWriteJob.h"
#include "link/indCloneMan.h"
#include "link/indRadioSession.h"
#include "model/indBackups.h"
#include "model/indCloneInfo.h"
#include "model/indDocument.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/ISettingsBackend.h"
#include "platform/LoopTimerHost.h"
#include "platform/TextUtil.h"
#include "rules/indActiveCell.h"
#include "rules/indInfoCells.h"

namespace {

const std::string kGlobal = "Software\\Tavo\\Quorvex\\Global";

const CliCommands::Command kCommands[] = {
    {"info", 0, &CliCommands::Info},
    {"read", 1, &CliCommands::Read},
    {"write", 1, &CliCommands::Write},
    {"station", 1, &CliCommands::Station},
    {"check", 1, &CliCommands::Check},
    {"backups", 0, &CliCommands::Backups},
    {"record", 0, &CliCommands::Record},
    {"restore", 0, &CliCommands::Restore},
    {"export-csv", 2, &CliCommands::ChannelTable},
    {"import-csv", 2, &CliCommands::ChannelTable},
    {"export-settings", 2, &CliCommands::Settings},
    {"import-settings", 2, &CliCommands::Settings},
    {"diff", 2, &CliCommands::Settings},
};

// A port as the user gives it: a number of the port table, or a device path.
bool ParsePort(const std::string& text, CliFleet::Port& port)
{
    port.name = text;
    if (text.find('/') != std::string::npos) {
        port.device = text;
        port.number = 0;
        return true;
    }
    port.device.clear();
    port.number = txt::ReadDecimal(text);
    return port.number >= 1 && port.number <= 256 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

// The ports and speed of a radio command: the options, else the settings (read, never
// written). Ok, or the result that ends the command (its words said).
struct Link {
    std::vector<CliFleet::Port> ports;
    CliFleet::Port port;
    bool high = true;
};

cmcResult LinkOf(CliContext& c, CliReport& report, Link& link)
{
    CliOptions& o = c.options;
    link.port.number = c.settings.ReadInt(plat::Root::User, kGlobal, "ComPort").value_or(1);
    link.port.name = std::to_string(link.port.number);
    link.high = c.settings.ReadInt(plat::Root::User, kGlobal, "ComSpeedHigh").value_or(1) != 0;
    for (const std::string& text : o.ports) {
        if (!ParsePort(text, link.port)) {
            const std::string why = OvlFormat(c.texts.GetLine("GI_Mess_Cli_Arguments", 8), {text});
            std::fprintf(stderr, "error: %s\n%s\n", why.c_str(),
                         c.texts.GetLine("GI_Mess_Cli_Try", 0).c_str());
            return cmcResult::Usage;
        }
        link.ports.push_back(link.port);
    }
    // Two radios on one device would garble each other's transfers: refused before any
    // file is read or port opened.
    if (const indFleetWrite::SamePort same = indFleetWrite::FindSamePort(link.ports);
        same.Found()) {
        const std::string text = indFleetWrite::SamePortMessage(link.ports, same);
        std::fprintf(stderr, "error: %s\n", text.c_str());
        report.End(cmcResult::Usage, text);
        return cmcResult::Usage;
    }
    if (o.speed >= 0)
        link.high = o.speed == 1;
    return cmcResult::Ok;
}

void UseLink(CliContext& c, const Link& link)
{
    indCloneMan& man = c.doc.CloneMan();
    man.SetUi(&c.face);
    man.SetPort(link.port.number, link.port.device);
    man.SetHighSpeed(link.high);
}

// The failure of a radio job, said once in words after the progress line has ended.
int Failed(CliContext& c, CliReport& report, const indRadioSession::Outcome& out)
{
    if (out.result == cmcResult::Password && !c.options.password) {
        // A radio locked with a clone password wants it for a read (unless its lock spares
        // reading) and for every write; the program would ask for it here.
        const std::string text = c.texts.GetLines("GI_Mess_Cli_PasswordNeeded");
        std::fprintf(stderr, "error: %s\n", text.c_str());
        return report.End(out.result, text);
    }
    if (!out.message.empty())
        OverlayTextBox(BoxAbout::Radio, out.message, plat::BoxIcon::Error, plat::BoxButtons::Ok);
    return report.End(out.result, c.face.LastMessage());
}

// Runs the read job's job on the document's link to its end; the options answer its
// questions.
indRadioSession::Outcome RunReadJob(CliContext& c, indReadJob::Job job)
{
    CliQuestions questions(c.texts);
    indReadJob reader(c.doc, questions);
    indReadJob::Settings settings;
    settings.password = c.options.password ? c.options.passwordText : std::string();
    settings.askPassword = false;
    reader.SetSettings(settings);
    bool finished = false;
    indRadioSession::Outcome out;
    if (!reader.Start(job, c.doc.CloneMan(), &c.face, [&](const indRadioSession::Outcome& o) {
            out = o;
            finished = true;
        })) {
        out.result = cmcResult::NotStarted;
        return out;
    }
    c.loop.RunUntil([&] { return finished; }, UINT32_MAX);
    return out;
}

// Where a read's backup went: named in the report, or a warning that it could not be
// written (the read stands).
void ReportBackup(CliContext& c, CliReport& report, const std::string& backup)
{
    if (backup.empty()) {
        std::fprintf(
            stderr, "warning: %s\n",
            OvlFormat(c.texts.GetLines("GI_Mess_Backup_Failed"), {c.doc.BackupFolder()}).c_str());
        return;
    }
    report.Line(OvlFormat(c.texts.GetLine("GI_Mess_Backup_Kept", 0), {backup}));
    report.Field("backup", backup);
}

}  // namespace

const CliCommands::Command* CliCommands::Find(const std::string& name)
{
    for (const Command& command : kCommands)
        if (name == command.name)
            return &command;
    return nullptr;
}

int CliCommands::FilesOf(const std::string& name)
{
    const Command* command = Find(name);
    return command ? command->files : -1;
}

int CliCommands::Check(CliContext& c)
{
    CliReport report(c.options.json, c.options.quiet, "check");
    const std::string& file = c.options.File(0);
    report.Field("file", file);
    const int code = c.doc.OpenFile(file);
    if (code == 0)
        report.Line(OvlFormat(c.texts.GetLine("GI_Mess_Cli_CheckDone", 0), {file}));
    return report.End(cmcFileResult(code), c.face.LastMessage());
}

int CliCommands::Info(CliContext& c)
{
    CliReport report(c.options.json, c.options.quiet, "info");
    Link link;
    if (const cmcResult r = LinkOf(c, report, link); r != cmcResult::Ok)
        return cmcExitCode(r);
    UseLink(c, link);
    const indRadioSession::Outcome out = RunReadJob(c, indReadJob::Job::Identify);
    if (!out.Good())
        return Failed(c, report, out);
    cmcGTex& texts = c.texts;
    indDocument& doc = c.doc;
    report.Field("modelCode", txt::Format("%04X", doc.RadioModelCode()));
    indCloneInfo info;
    info.Parse(doc.CloneInfo().data(), doc.CloneInfo().size());
    // In words, as the program's Radio Information shows it.
    const std::string model = indInfoCells::InfoText(CL_CloneInfo_Model, info);
    const std::string revision = indInfoCells::InfoText(CL_CloneInfo_Revision, info);
    const std::string serial = txt::Trim(indInfoCells::InfoText(CL_CloneInfo_Esn, info));
    const std::string options = indInfoCells::OptionText(info);
    std::vector<std::string> units;
    for (size_t from = 0, nl; (nl = options.find('\n', from)) != std::string::npos; from = nl + 1)
        units.push_back(options.substr(from, nl - from));
    std::string unitList;
    for (const std::string& u : units)
        unitList += (unitList.empty() ? "" : ", ") + u;
    if (unitList.empty())
        unitList = texts.GetLine("GI_Mess_Cli_Info", 5);
    const bool locked = doc.PasswordWanted(true);
    report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 0), {model}));
    report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 1), {revision}));
    report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 2),
                          {serial.empty() ? texts.GetLine("GI_Mess_Cli_Info", 6) : serial}));
    report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 3), {unitList}));
    report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 4),
                          {texts.GetLine("GI_Mess_Cli_Info", locked ? 7 : 8)}));
    report.Field("model", model);
    report.Field("revision", revision);
    report.Field("serialNumber", serial);
    std::string list = "[";
    for (size_t k = 0; k < units.size(); ++k)
        list += (k ? ", " : "") + CliReport::Json(units[k]);
    report.Raw("options", list + "]");
    report.Raw("clonePassword", locked ? "true" : "false");
    report.Field("memoryEnd", txt::Format("%04X", doc.ReadEnd()));
    return report.End(cmcResult::Ok);
}

int CliCommands::Read(CliContext& c)
{
    CliReport report(c.options.json, c.options.quiet, "read");
    const std::string& file = c.options.File(0);
    report.Field("file", file);
    Link link;
    if (const cmcResult r = LinkOf(c, report, link); r != cmcResult::Ok)
        return cmcExitCode(r);
    UseLink(c, link);
    // The job gives the document what the radio holds and keeps it as a backup; a read that
    // failed keeps nothing and the file is not written.
    const indRadioSession::Outcome out = RunReadJob(c, indReadJob::Job::Read);
    if (out.radio.identified)
        report.Field("modelCode", txt::Format("%04X", c.doc.RadioModelCode()));
    if (!out.Good())
        return Failed(c, report, out);
    ReportBackup(c, report, out.backup);
    const int code = c.doc.SaveFile(file);
    if (code == 0)
        report.Line(OvlFormat(c.texts.GetLine("GI_Mess_Cli_ReadDone", 0), {file}));
    return report.End(cmcFileResult(code), c.face.LastMessage());
}

namespace {

// A write's settings from the options: they answer its questions.
indWriteJob::Settings WriteSettings(const CliOptions& o)
{
    indWriteJob::Settings settings;
    settings.backup = o.backup;
    settings.changeList = false;
    settings.cautions = false;
    settings.verify = o.verify;
    settings.password = o.password ? o.passwordText : std::string();
    settings.askPassword = false;
    return settings;
}

// The one write job as the command line runs it: the options are the answers to its
// questions.
struct CliWrite {
    indHeadlessHost host;
    indActiveCell rules;
    CliQuestions questions;
    indWriteJob job;
    explicit CliWrite(CliContext& c)
        : host(c.doc, &c.texts),
          rules(host),
          questions(c.texts),
          job(c.doc, rules, c.texts, questions)
    {
        indWriteJob::Settings settings = WriteSettings(c.options);
        // A backup that cannot be saved is a warning here, as it always was on the command
        // line.
        settings.backupNeeded = false;
        job.SetSettings(settings);
        job.SetSource("command line");
    }
};

// The write job on the one radio of the link, to its end, and what it did in the report.
int WriteRadio(CliContext& c, CliReport& report, const Link& link, CliWrite& w,
               const std::string& file)
{
    const CliOptions& o = c.options;
    UseLink(c, link);
    bool finished = false;
    indRadioSession::Outcome out;
    const bool started =
        w.job.Start(c.doc.CloneMan(), &c.face, [&](const indRadioSession::Outcome& o2) {
            out = o2;
            finished = true;
        });
    if (!started)
        return report.End(cmcResult::NotStarted);
    c.loop.RunUntil([&] { return finished; }, UINT32_MAX);
    if (out.result == cmcResult::ChecksRefused)
        return report.End(out.result, w.questions.LastRefusal());
    // The record's line is missing: said on standard error (by the questions) and here.
    if (out.radio.identified)
        report.Raw("recorded", w.questions.NotRecordedText().empty() ? "true" : "false");
    // A backup read that came back but could not be saved is a warning.
    if (!out.backup.empty() || (o.backup && out.before.GetSize() > 0))
        ReportBackup(c, report, out.backup);
    // Messages in the order things happened: written, then what the read-back found.
    if (out.written)
        report.Line(OvlFormat(c.texts.GetLine("GI_Mess_Cli_WriteDone", 0), {file}));
    if (!out.Good() && out.result != cmcResult::VerifyFailed)
        return Failed(c, report, out);
    if (!o.verify) {
        report.Raw("verified", "false");
        return report.End(cmcResult::Ok);
    }
    long differ = 0;
    for (const indRadioSession::Range& r : out.differences)
        differ += r.last - r.first + 1;
    report.Raw("differences", std::to_string(differ));
    if (differ != 0) {
        const int first = out.differences.front().first;
        const int radioByte = out.image.IsAddress(first) ? out.image.GetByte(first) : 0;
        const std::string text =
            OvlFormat(c.texts.GetLine("GI_Mess_Cli_VerifyFailed", 0),
                      {differ, first, radioByte, int(out.sent.GetByte(first))});
        std::fprintf(stderr, "%s\n", text.c_str());
        report.Raw("verified", "false");
        return report.End(cmcResult::VerifyFailed, text);
    }
    report.Line(c.texts.GetLine("GI_Mess_Cli_Verified", 0));
    report.Raw("verified", "true");
    return report.End(cmcResult::Ok);
}

}  // namespace

// The start of every job that writes FILE into radios: the file in the report, the link's
// ports and the file opened. An exit code when the job ends there (already reported).
std::optional<int> OpenToWrite(CliContext& c, CliReport& report, Link& link)
{
    const std::string& file = c.options.File(0);
    report.Field("file", file);
    if (const cmcResult r = LinkOf(c, report, link); r != cmcResult::Ok)
        return cmcExitCode(r);
    if (link.ports.empty())
        link.ports.push_back(link.port);
    if (const int code = c.doc.OpenFile(file); code != 0)
        return report.End(cmcFileResult(code), c.face.LastMessage());
    return std::nullopt;
}

int CliCommands::Write(CliContext& c)
{
    CliOptions& o = c.options;
    CliReport report(o.json, o.quiet, "write");
    const std::string& file = o.File(0);
    Link link;
    if (const std::optional<int> ended = OpenToWrite(c, report, link))
        return *ended;

    // The one write job: its checks before any port opens, the backup, the transfer and
    // the read-back.
    CliWrite w(c);
    if (link.ports.size() > 1) {
        CliFleet fleet(c.loop, &c.face);
        fleet.SetHighSpeed(link.high);
        fleet.SetOneAtATime(o.oneAtATime);
        const cmcResult r = fleet.Run(link.ports, w.job, file);
        return report.End(r, r == cmcResult::ChecksRefused ? w.questions.LastRefusal() : "");
    }
    return WriteRadio(c, report, link, w, file);
}

int CliCommands::Restore(CliContext& c)
{
    CliOptions& o = c.options;
    CliReport report(o.json, o.quiet, "restore");
    Link link;
    if (const cmcResult r = LinkOf(c, report, link); r != cmcResult::Ok)
        return cmcExitCode(r);
    std::string backup = o.backupFile;
    // The radio the backup goes back into: the one named, else the one on the port. A backup
    // file named without a serial number may go into any radio.
    std::string serial = o.serial;
    if (backup.empty()) {
        // The newest backup of the radio.
        if (serial.empty()) {
            UseLink(c, link);
            const indRadioSession::Outcome out = RunReadJob(c, indReadJob::Job::Identify);
            if (!out.Good())
                return Failed(c, report, out);
            serial = indDocument::SerialNumber(out.radio.info);
            if (serial.empty()) {
                const std::string text = c.texts.GetLines("GI_Mess_Restore_NoSerial");
                std::fprintf(stderr, "error: %s\n", text.c_str());
                return report.End(cmcFileResult(1), text);
            }
            report.Line(
                OvlFormat(c.texts.GetLine("GI_Mess_Cli_Restore", 0), {link.port.name, serial}));
        }
        report.Field("serialNumber", serial);
        indBackups backups(c.doc.BackupFolder());
        const std::vector<std::string> names = backups.ListFor(serial);
        if (names.empty()) {
            const std::string text =
                OvlFormat(c.texts.GetLines("GI_Mess_Restore_NoBackup"), {serial, backups.Folder()});
            std::fprintf(stderr, "error: %s\n", text.c_str());
            return report.End(cmcFileResult(1), text);
        }
        backup = backups.Folder() + "/" + names.back();
    }
    report.Field("file", backup);
    report.Line(OvlFormat(c.texts.GetLine("GI_Mess_Cli_Restore", 1), {backup}));
    if (const int code = c.doc.OpenFile(backup); code != 0)
        return report.End(cmcFileResult(code), c.face.LastMessage());
    // The write job on the backup's image: a backup of what the radio holds now, the
    // transfer and the read-back, recorded as a restore.
    CliWrite w(c);
    w.job.SetSource("restore");
    w.job.SetRestore(true, serial);
    return WriteRadio(c, report, link, w, backup);
}

int CliCommands::Record(CliContext& c)
{
    CliOptions& o = c.options;
    CliReport report(o.json, o.quiet, "record");
    std::time_t since = 0;
    if (!o.since.empty() && !indProgrammingRecord::ParseTime(o.since, since)) {
        const std::string text = OvlFormat(c.texts.GetLine("GI_Mess_Cli_Record", 4), {o.since});
        std::fprintf(stderr, "error: %s\n%s\n", text.c_str(),
                     c.texts.GetLine("GI_Mess_Cli_Try", 0).c_str());
        return report.End(cmcResult::Usage, text);
    }
    const indProgrammingRecord record;
    int skipped = 0;
    const std::vector<indProgrammingRecord::Entry> entries = record.Read(&skipped);
    report.Field("record", record.Path());
    std::string list = "[";
    int shown = 0;
    for (const indProgrammingRecord::Entry& e : entries) {
        if ((!o.serial.empty() && e.serial != o.serial) || e.time < since)
            continue;
        const std::string& file =
            e.file.empty() ? c.texts.GetLine("GI_Mess_Cli_Record", 2) : e.file;
        report.Line(OvlFormat(c.texts.GetLine("GI_Mess_Cli_Record", 0),
                              {indProgrammingRecord::TimeText(e.time), e.serial, e.model,
                               e.firmware, e.port, e.source, file, e.words}));
        if (!e.backup.empty())
            report.Line(OvlFormat(c.texts.GetLine("GI_Mess_Cli_Record", 1), {e.backup}));
        list += (shown++ ? ", " : "") + indProgrammingRecord::ToJson(e);
    }
    report.Raw("entries", list + "]");
    report.Raw("damagedLines", std::to_string(skipped));
    // A line a crash broke is passed over, never taken for an entry: the dealer hears of it.
    if (skipped > 0)
        std::fprintf(
            stderr, "warning: %s\n",
            OvlFormat(c.texts.GetLine("GI_Mess_Cli_Record", 3), {skipped, record.Path()}).c_str());
    return report.End(cmcResult::Ok);
}

int CliCommands::Station(CliContext& c)
{
    CliOptions& o = c.options;
    CliReport report(o.json, o.quiet, "station");
    const std::string& file = o.File(0);
    Link link;
    if (const std::optional<int> ended = OpenToWrite(c, report, link))
        return *ended;
    CliWrite w(c);
    // Unattended: a radio whose backup cannot be kept is not written.
    w.job.SetSettings(WriteSettings(o));
    w.job.SetSource("station");
    CliStation station(c.loop, report);
    station.SetHighSpeed(link.high);
    station.SetWriteAgain(o.writeAgain);
    station.SetRadios(o.radios);
    const cmcResult r = station.Run(link.ports, w.job, file);
    return report.End(r, r == cmcResult::ChecksRefused ? w.questions.LastRefusal() : "");
}

int CliCommands::Backups(CliContext& c)
{
    CliReport report(c.options.json, c.options.quiet, "backups");
    indBackups backups(c.doc.BackupFolder());
    const std::vector<std::string> names =
        c.options.serial.empty() ? backups.List() : backups.ListFor(c.options.serial);
    report.Field("folder", backups.Folder());
    std::string list = "[";
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string path = backups.Folder() + "/" + names[k];
        report.Line(path);
        list += (k ? ", " : "") + CliReport::Json(path);
    }
    report.Raw("backups", list + "]");
    return report.End(cmcResult::Ok);
}
