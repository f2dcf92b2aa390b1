// quorvex-cli: identify, read and write a radio, and check clone files, from a terminal.
// Runs beside a program window (no single-instance lock), needs no display, reads the
// settings without writing them, and exits with the result code (0 on success).

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "cli/CliFleet.h"
#include "cli/CliSettings.h"
#include "cli/CliUi.h"
#include "clonefile/cmcClnFile.h"
#include "common/cmcEeprom.h"
#include "common/cmcResult.h"
#include "exchange/indChannelCsv.h"
#include "exchange/indCommonCsv.h"
#include "exchange/indHeadlessHost.h"
#include "link/dst_CDrv_Result.h"
#include "link/indCloneMan.h"
#include "link/indFleetWrite.h"
#include "link/indRadioSession.h"
#include "model/CheckImageIdentity.h"
#include "model/indCloneInfo.h"
#include "model/indDocument.h"
#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/Fatal.h"
#include "platform/IClock.h"
#include "platform/ISettingsBackend.h"
#include "platform/LoopTimerHost.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "rules/indInfoCells.h"

namespace {

// A command line that cannot be read; a radio that wants a clone password that was not given
// or that refused the one given (the link's own code for a refused password).
constexpr int kUsage = 64;
constexpr int kPassword = indCloneMan::ResWrongPassword;
static_assert(kPassword == indFleetWrite::kPasswordMissing);
// The radio holds other bytes than were written: its own exit code, apart from the link's.
constexpr int kVerifyFailed = 20;
static_assert(kVerifyFailed == indFleetWrite::kVerifyFailed);
// A channel table that cannot be read or written, and one with values the cells refuse.
constexpr int kTableFile = 21;
constexpr int kTableRefused = 22;
const std::string kGlobal = "Software\\Tavo\\Quorvex\\Global";
const std::string kSetup = "Software\\Tavo\\Quorvex\\Setup";

struct Options {
    std::string command;
    std::string file;
    std::vector<std::string> ports;  // numbers or devices; none: the settings
    int speed = -1;                  // -1 the settings, 0 normal, 1 high
    bool password = false;
    std::string passwordText;
    bool verify = true;       // read the written range back and compare
    bool backup = true;       // read and keep the radio's programming before a write
    bool oneAtATime = false;  // a fleet's radios one after another instead of all at once
    bool json = false;        // results as one JSON object on standard output
    bool quiet = false;       // only errors
    bool help = false;
    std::string csv;     // the second file: the table or settings text, or diff's B
    std::string format;  // export-csv: "" or "comma", "semicolon" (with decimal commas), "common"
    std::string error;   // why the command line cannot be read
};

// A line of the command line's argument messages, naming what was given.
std::string ArgumentError(int line, const std::string& what = {})
{
    return OvlFormat(g_GTex->GetLine("GI_Mess_Cli_Arguments", line), {what});
}

int Usage(const Options& o)
{
    if (!o.error.empty())
        std::fprintf(stderr, "error: %s\n", o.error.c_str());
    std::fprintf(stderr, "%s\n", g_GTex->GetLines("GI_Mess_Cli_Usage").c_str());
    return kUsage;
}

// Text as a JSON string.
std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += std::string("\\") + static_cast<char>(c);
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20)
            out += txt::Format("\\u%04x", c);
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// What a command tells: the human lines (unless quiet) or, with --json, one object at the end.
class Report {
public:
    Report(const Options& o, const std::string& command) : m_o(o)
    {
        m_fields.push_back("\"command\": " + Json(command));
    }
    void Line(const std::string& text)
    {
        if (!m_o.json && !m_o.quiet) {
            std::printf("%s\n", text.c_str());
            std::fflush(stdout);
        }
    }
    void Field(const std::string& name, const std::string& value)
    {
        m_fields.push_back(Json(name) + ": " + Json(value));
    }
    void Raw(const std::string& name, const std::string& value)
    {
        m_fields.push_back(Json(name) + ": " + value);
    }
    // The exit code, with the object written for --json.
    int End(int code, const std::string& message = {})
    {
        if (m_o.json) {
            std::string out = "{";
            for (const std::string& f : m_fields)
                out += f + ", ";
            out += "\"result\": " + std::to_string(code);
            if (!message.empty())
                out += ", \"message\": " + Json(message);
            std::printf("%s}\n", out.c_str());
        }
        return code;
    }

private:
    const Options& m_o;
    std::vector<std::string> m_fields;
};

// Reads a value option's value; false with the reason when there is none.
bool Value(int argc, char** argv, int& i, Options& o, std::string& value)
{
    if (i + 1 >= argc) {
        o.error = ArgumentError(1, argv[i]);
        return false;
    }
    value = argv[++i];
    return true;
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string value;
        if (a == "--help" || a == "-h") {
            o.help = true;
            return true;
        }
        if (a == "--port") {
            if (!Value(argc, argv, i, o, value))
                return false;
            // Repeated, or a comma-separated list: a write goes to every radio at once.
            const std::string list = value;
            size_t from = 0;
            for (size_t comma; (comma = list.find(',', from)) != std::string::npos;
                 from = comma + 1)
                o.ports.push_back(list.substr(from, comma - from));
            o.ports.push_back(list.substr(from));
        } else if (a == "--high-speed") {
            o.speed = 1;
        } else if (a == "--normal-speed") {
            o.speed = 0;
        } else if (a == "--format") {
            if (!Value(argc, argv, i, o, o.format))
                return false;
            if (o.format != "comma" && o.format != "semicolon" && o.format != "common") {
                o.error = ArgumentError(0, a + " " + o.format);
                return false;
            }
        } else if (a == "--no-verify") {
            o.verify = false;
        } else if (a == "--no-backup") {
            o.backup = false;
        } else if (a == "--one-at-a-time") {
            o.oneAtATime = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--quiet" || a == "-q") {
            o.quiet = true;
        } else if (a == "--password") {
            if (!Value(argc, argv, i, o, o.passwordText))
                return false;
            o.password = true;
        } else if (a.size() > 1 && a[0] == '-') {
            o.error = ArgumentError(0, a);
            return false;
        } else if (o.command.empty() &&
                   (a == "export-csv" || a == "import-csv" || CliSettings::Handles(a))) {
            if (i + 2 >= argc) {
                o.error = ArgumentError(2, a);
                return false;
            }
            o.command = a;
            o.file = argv[++i];
            o.csv = argv[++i];
        } else if (o.command.empty() &&
                   (a == "info" || a == "read" || a == "write" || a == "check")) {
            o.command = a;
            if (a != "info") {
                if (i + 1 >= argc) {
                    o.error = ArgumentError(2, a);
                    return false;
                }
                o.file = argv[++i];
            }
        } else {
            o.error = ArgumentError(o.command.empty() ? 3 : 4, a);
            return false;
        }
    }
    // The password rules of the program's clone password dialog.
    if (o.password && (o.passwordText.empty() || o.passwordText.size() > 16)) {
        o.error = ArgumentError(5);
        return false;
    }
    // Only a write goes to several radios.
    if (o.ports.size() > 1 && o.command != "write") {
        o.error = ArgumentError(6);
        return false;
    }
    if (o.command.empty() && argc > 1)
        o.error = ArgumentError(7);
    return !o.command.empty();
}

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

// The memory channels of the document as a CSV table (UTF-8), and back into its file.
int ChannelTable(const Options& o, indDocument& doc)
{
    if (const int code = doc.OpenFile(o.file); code != 0)
        return code;
    indHeadlessHost host(doc, g_GTex);
    indChannelCsv csv(host, *g_GTex);
    csv.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
    const QString csvPath = QString::fromLocal8Bit(o.csv.c_str());
    if (o.command == "export-csv") {
        std::string table;
        std::string done;
        if (o.format == "common") {
            indCommonCsv common(host, *g_GTex);
            table = common.Export();
            done = common.ExportedTo(o.csv);
        } else {
            const bool semicolon = o.format == "semicolon";
            table = csv.Export(semicolon ? ';' : ',', semicolon);
            done = csv.ExportedTo(o.csv);
        }
        QSaveFile out(csvPath);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(table.data(), static_cast<qint64>(table.size())) !=
                static_cast<qint64>(table.size()) ||
            !out.commit()) {
            std::fprintf(
                stderr, "%s\n",
                txt::Format(g_GTex->GetLine("GI_Mess_Cli_Csv", 2).c_str(), o.csv.c_str()).c_str());
            return kTableFile;
        }
        std::printf("%s\n", done.c_str());
        return 0;
    }
    QFile in(csvPath);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(
            stderr, "%s\n",
            txt::Format(g_GTex->GetLine("GI_Mess_Cli_Csv", 3).c_str(), o.csv.c_str()).c_str());
        return kTableFile;
    }
    const QByteArray bytes = in.readAll();
    const std::string file(bytes.constData(), static_cast<size_t>(bytes.size()));
    // The common layout is known by its header: what the radio cannot hold is listed, the
    // rest taken.
    if (indCommonCsv::Recognise(file)) {
        indCommonCsv common(host, *g_GTex);
        const std::vector<std::string> notHeld = common.Import(file);
        std::fprintf(notHeld.empty() ? stdout : stderr, "%s\n",
                     plat::ToQt(common.Describe(notHeld)).toLocal8Bit().constData());
        if (common.Changed() == 0)
            return kTableRefused;
        if (const int code = doc.SaveFile(o.file); code != 0)
            return code;
        // Rows or values left out: taken in part, not a success.
        return common.LeftOut() > 0 ? cmcExitCode(cmcResult::TablePartial) : 0;
    }
    const std::vector<indChannelCsv::Problem> problems = csv.Import(file);
    if (!problems.empty()) {
        std::fprintf(stderr, "%s\n", plat::ToQt(csv.Describe(problems)).toLocal8Bit().constData());
        return kTableRefused;
    }
    if (const int code = doc.SaveFile(o.file); code != 0)
        return code;
    const std::string taken =
        csv.Changed() == 1
            ? txt::Format(g_GTex->GetLine("GI_Mess_Cli_Csv", 5).c_str(), o.file.c_str())
            : txt::Format(g_GTex->GetLine("GI_Mess_Cli_Csv", 1).c_str(), csv.Changed(),
                          o.file.c_str());
    std::printf("%s\n", taken.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    plat::SetProgramName("quorvex-cli");
    QCoreApplication app(argc, argv);
    plat::QtServices qt(plat::QtServices::DefaultUserConfigFile(),
                        plat::QtServices::DefaultMachineConfigFile());
    CliUi ui("");
    plat::SteadyClock clock;
    plat::LoopTimerHost loop;
    plat::Get().clock = &clock;
    plat::Get().timers = &loop;
    plat::Get().boxes = &ui;
    plat::Get().fatalBox = &ui;

    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    cmcGTex texts;
    const std::string overlay = folder + "/TM5150QE.OVL";
    if (access(overlay.c_str(), R_OK) != 0 || !texts.Open(overlay))
        plat::FatalError("The overlay TM5150QE.OVL was not found beside the program.");
    g_GTex = &texts;
    CliUi face(texts.GetLine("GI_Mess_Cli_Progress", 0));
    plat::Get().boxes = &face;
    plat::Get().fatalBox = &face;

    Options o;
    if (!Parse(argc, argv, o))
        return Usage(o);
    if (o.help) {
        std::printf("%s\n", texts.GetLines("GI_Mess_Cli_Usage").c_str());
        return 0;
    }
    face.SetQuiet(o.quiet || o.json);

    // The document runs the program's own flows: the clone file checks, the radio's checks,
    // preparation and packing.
    plat::ISettingsBackend* settings = plat::Get().settings;
    int modelType = settings->ReadInt(plat::Root::User, kSetup, "ModelType").value_or(0);
    if (modelType < 0 || modelType >= indDocument::kModelTypes)
        modelType = 0;
    indDocument doc;
    doc.SetProgramDir(folder + "/");
    doc.Start(modelType);

    if (o.command == "export-csv" || o.command == "import-csv")
        return ChannelTable(o, doc);
    if (CliSettings::Handles(o.command))
        return CliSettings::Run(o.command, o.file, o.csv, o.json, doc, texts);

    Report report(o, o.command);
    if (!o.file.empty())
        report.Field("file", o.file);
    if (o.command == "check") {
        const int code = doc.OpenFile(o.file);
        if (code == 0)
            report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_CheckDone", 0), {o.file}));
        return report.End(code, face.LastMessage());
    }

    // The settings are read, never written.
    CliFleet::Port port;
    port.number = settings->ReadInt(plat::Root::User, kGlobal, "ComPort").value_or(1);
    port.name = std::to_string(port.number);
    bool high = settings->ReadInt(plat::Root::User, kGlobal, "ComSpeedHigh").value_or(1) != 0;
    std::vector<CliFleet::Port> ports;
    for (const std::string& text : o.ports) {
        if (!ParsePort(text, port)) {
            o.error = ArgumentError(8, text);
            return Usage(o);
        }
        ports.push_back(port);
    }
    // Two radios on one device would garble each other's transfers: refused before any
    // file is read or port opened.
    if (const indFleetWrite::SamePort same = indFleetWrite::FindSamePort(ports); same.Found()) {
        const std::string text = indFleetWrite::SamePortMessage(ports, same);
        std::fprintf(stderr, "error: %s\n", text.c_str());
        return report.End(kUsage, text);
    }
    const int portNumber = port.number;
    const std::string device = port.device;
    if (o.speed >= 0)
        high = o.speed == 1;

    if (o.command == "write") {
        const int code = doc.OpenFile(o.file);
        if (code != 0)
            return report.End(code, face.LastMessage());
        // A radio without a channel in use would have nothing to work on.
        if (doc.UsedChannels() == 0) {
            const std::string text = texts.GetLines("GI_AppMess_CloneErr_NoActualCh");
            std::fprintf(stderr, "error: %s\n", text.c_str());
            return report.End(kUsage, text);
        }
    }

    if (ports.size() > 1) {
        CliFleet fleet(loop, &face);
        fleet.SetHighSpeed(high);
        fleet.SetVerify(o.verify);
        fleet.SetOneAtATime(o.oneAtATime);
        if (o.password)
            fleet.SetPassword(o.passwordText);
        return fleet.Run(ports, doc);
    }

    indCloneMan& man = doc.CloneMan();
    man.SetUi(&face);
    man.SetPort(portNumber, device);
    man.SetHighSpeed(high);

    // Every radio job is one session: identify, read with its backup, or the write with its
    // backup read, the write and the read-back.
    indRadioSession session(man, &face);
    indRadioSession::Hooks hooks = doc.RadioHooks();
    // Reads are kept in the backup folder; a backup that cannot be written is worth a
    // warning, not a failed job.
    hooks.keepBackup = [&](const cmcEeprom& received) {
        const std::string backup = doc.BackupCloneRead(received, std::time(nullptr));
        if (backup.empty()) {
            std::fprintf(
                stderr, "warning: %s\n",
                OvlFormat(texts.GetLines("GI_Mess_Backup_Failed"), {doc.BackupFolder()}).c_str());
        } else {
            report.Line(OvlFormat(texts.GetLine("GI_Mess_Backup_Kept", 0), {backup}));
            report.Field("backup", backup);
        }
        return backup;
    };
    session.SetHooks(std::move(hooks));
    indRadioSession::Options options;
    options.backup = o.backup;
    options.backupNeeded = false;
    options.confirm = false;
    options.verify = o.verify;
    session.SetOptions(options);
    // The password given once goes with every step of the job.
    if (o.password)
        session.SetPassword(o.passwordText);
    bool finished = false;
    const auto done = [&finished](const indRadioSession::Outcome&) { finished = true; };
    const bool started = o.command == "info"   ? session.Identify(done)
                         : o.command == "read" ? session.Read(done)
                                               : session.Write(done);
    if (started)
        loop.RunUntil([&] { return finished; }, UINT32_MAX);
    const indRadioSession::Outcome& out = session.Last();
    // A failure is said once, in words, after the progress line has ended.
    const auto failed = [&](int code) {
        if (!out.message.empty())
            OverlayTextBox(out.message, plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return report.End(code, face.LastMessage());
    };
    if (!started)
        return report.End(-1);
    if (out.result == indRadioSession::kPasswordMissing) {
        // A radio locked with a clone password wants it for a read (unless its lock spares
        // reading) and for every write; the program would ask for it here.
        const std::string text = texts.GetLines("GI_Mess_Cli_PasswordNeeded");
        std::fprintf(stderr, "error: %s\n", text.c_str());
        return report.End(kPassword, text);
    }
    if (out.phase == indRadioSession::Phase::Identifying && out.result != 0)
        return failed(out.result);
    report.Field("modelCode", txt::Format("%04X", doc.RadioModelCode()));
    indCloneInfo info;
    info.Parse(doc.CloneInfo().data(), doc.CloneInfo().size());
    if (o.command == "info") {
        // In words, as the program's Radio Information shows it.
        const std::string model = indInfoCells::InfoText(CL_CloneInfo_Model, info);
        const std::string revision = indInfoCells::InfoText(CL_CloneInfo_Revision, info);
        const std::string serial = txt::Trim(indInfoCells::InfoText(CL_CloneInfo_Esn, info));
        std::string options = indInfoCells::OptionText(info);
        std::vector<std::string> units;
        for (size_t from = 0, nl; (nl = options.find('\n', from)) != std::string::npos;
             from = nl + 1)
            units.push_back(options.substr(from, nl - from));
        std::string unitList;
        for (const std::string& u : units)
            unitList += (unitList.empty() ? "" : ", ") + u;
        if (unitList.empty())
            unitList = texts.GetLine("GI_Mess_Cli_Info", 5);
        report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 0), {model}));
        report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 1), {revision}));
        report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 2),
                              {serial.empty() ? texts.GetLine("GI_Mess_Cli_Info", 6) : serial}));
        report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 3), {unitList}));
        report.Line(
            OvlFormat(texts.GetLine("GI_Mess_Cli_Info", 4),
                      {texts.GetLine("GI_Mess_Cli_Info", doc.PasswordWanted(true) ? 7 : 8)}));
        report.Field("model", model);
        report.Field("revision", revision);
        report.Field("serialNumber", serial);
        std::string list = "[";
        for (size_t k = 0; k < units.size(); ++k)
            list += (k ? ", " : "") + Json(units[k]);
        report.Raw("options", list + "]");
        report.Raw("clonePassword", doc.PasswordWanted(true) ? "true" : "false");
        report.Field("memoryEnd", txt::Format("%04X", doc.ReadEnd()));
        return report.End(0);
    }
    if (o.command == "read") {
        if (out.result != 0)
            return failed(out.result);
        doc.TakeCloneRead(out.image);
        const int code = doc.SaveFile(o.file);
        if (code == 0)
            report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_ReadDone", 0), {o.file}));
        return report.End(code, face.LastMessage());
    }
    // Messages in the order things happened: written, then what the read-back found.
    if (out.written)
        report.Line(OvlFormat(texts.GetLine("GI_Mess_Cli_WriteDone", 0), {o.file}));
    if (out.result != 0 && out.result != indRadioSession::kVerifyFailed)
        return failed(out.result);
    if (!o.verify) {
        report.Raw("verified", "false");
        return report.End(0);
    }
    long differ = 0;
    for (const indRadioSession::Range& r : out.differences)
        differ += r.last - r.first + 1;
    report.Raw("differences", std::to_string(differ));
    if (differ != 0) {
        const int first = out.differences.front().first;
        const int radioByte = out.image.IsAddress(first) ? out.image.GetByte(first) : 0;
        const std::string text =
            OvlFormat(texts.GetLine("GI_Mess_Cli_VerifyFailed", 0),
                      {differ, first, radioByte, int(out.sent.GetByte(first))});
        std::fprintf(stderr, "%s\n", text.c_str());
        report.Raw("verified", "false");
        return report.End(kVerifyFailed, text);
    }
    report.Line(texts.GetLine("GI_Mess_Cli_Verified", 0));
    report.Raw("verified", "true");
    return report.End(0);
}
