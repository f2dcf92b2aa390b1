// quorvex-cli: identify, read and write a radio, and check clone files, from a terminal.
// Runs beside a program window (no single-instance lock), needs no display, reads the
// settings without writing them, and exits with the result code (0 on success).

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <string>

#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "cli/CliSettings.h"
#include "cli/CliUi.h"
#include "common/cmcResult.h"
#include "exchange/indChannelCsv.h"
#include "exchange/indCommonCsv.h"
#include "exchange/indHeadlessHost.h"
#include "model/indDocument.h"
#include "overlay/cmcGTex.h"
#include "platform/Fatal.h"
#include "platform/IClock.h"
#include "platform/ISettingsBackend.h"
#include "platform/LoopTimerHost.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"

namespace {

// A channel table that cannot be read or written, and one with values the cells refuse.
constexpr int kTableFile = static_cast<int>(cmcResult::TableFile);
constexpr int kTableRefused = static_cast<int>(cmcResult::TableRefused);
const std::string kSetup = "Software\\Tavo\\Quorvex\\Setup";

// What the table commands read of the command line.
struct Options {
    std::string command;
    std::string file;
    std::string csv;
    std::string format;
};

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

int CliCommands::ChannelTable(CliContext& c)
{
    Options o{c.options.command, c.options.File(0), c.options.File(1), c.options.format};
    return ::ChannelTable(o, c.doc);
}

int CliCommands::Settings(CliContext& c)
{
    const CliOptions& o = c.options;
    return CliSettings::Run(o.command, o.File(0), o.File(1), o.json, c.doc, c.texts);
}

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

    CliOptions o;
    if (!o.Parse(argc, argv, &CliCommands::FilesOf) && !o.help && !o.version) {
        // A fault is one line and the way to the usage; a bare call gets the usage itself.
        if (o.error.empty())
            std::fprintf(stderr, "%s\n", texts.GetLines("GI_Mess_Cli_Usage").c_str());
        else
            std::fprintf(stderr, "error: %s\n%s\n", o.error.c_str(),
                         texts.GetLine("GI_Mess_Cli_Try", 0).c_str());
        return cmcExitCode(cmcResult::Usage);
    }
    if (o.help) {
        std::printf("%s\n", texts.GetLines("GI_Mess_Cli_Usage").c_str());
        return 0;
    }
    if (o.version) {
        std::printf("quorvex-cli %s\n", QV_VERSION);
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

    CliContext context{o, doc, texts, face, loop, *settings};
    return CliCommands::Find(o.command)->run(context);
}
