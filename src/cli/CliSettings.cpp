/*
 * Carries out export-settings, import-settings and diff on clone files through the shared
 * document. Export and Import open the file, then build a headless host and a settings text with
 * UTF-8 converters to write or read a text file. Diff loads two files in turn, copying each work
 * image, and lists their differences through the compare rules. Exit codes are 0, the document's
 * own open or save code, or the CliSettings constants.
 */
#include "cli/CliSettings.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <vector>

#include "cli/CliReport.h"
#include "common/cmcEeprom.h"
#include "exchange/indHeadlessHost.h"
#include "exchange/indSettingsText.h"
#include "model/indDocument.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "rules/indActiveCell.h"
#include "rules/indCompare.h"

namespace {

// Overlay text for the terminal: the file names the user gave stay as given.
void Say(FILE* to, const std::string& text)
{
    // Overlay text is converted through Qt into the local 8-bit encoding so the terminal shows it.
    std::fprintf(to, "%s\n", plat::ToQt(text).toLocal8Bit().constData());
}

// Text in the overlay's code page as a JSON string (UTF-8), quoted as every report quotes.
std::string Json(const std::string& text)
{
    std::string utf8;
    // When the conversion fails, the raw bytes are quoted as they are.
    if (!plat::ToUtf8(text, utf8))
        utf8 = text;
    return CliReport::Json(utf8);
}

int Export(const std::string& file, const std::string& path, indDocument& doc, cmcGTex& texts)
{
    // A failed open returns the document's own code as the exit code.
    if (const int code = doc.OpenFile(file); code != 0)
        return code;
    indHeadlessHost host(doc, &texts);
    indSettingsText text(host, texts);
    text.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
    const std::string out = text.Export();
    // QSaveFile replaces the path only on commit, so a failed or short write leaves any existing
    // file as it was.
    QSaveFile save(QString::fromLocal8Bit(path.c_str()));
    if (!save.open(QIODevice::WriteOnly) ||
        save.write(out.data(), static_cast<qint64>(out.size())) !=
            static_cast<qint64>(out.size()) ||
        !save.commit()) {
        // Open, short write and commit failures all give one message and kTextFile.
        Say(stderr, txt::Format(texts.GetLine("GI_Mess_Cli_Settings", 0).c_str(), path.c_str()));
        return CliSettings::kTextFile;
    }
    Say(stdout, text.ExportedTo(path));
    return 0;
}

int Import(const std::string& file, const std::string& path, indDocument& doc, cmcGTex& texts)
{
    if (const int code = doc.OpenFile(file); code != 0)
        return code;
    QFile in(QString::fromLocal8Bit(path.c_str()));
    if (!in.open(QIODevice::ReadOnly)) {
        Say(stderr, txt::Format(texts.GetLine("GI_Mess_Cli_Settings", 1).c_str(), path.c_str()));
        return CliSettings::kTextFile;
    }
    const QByteArray bytes = in.readAll();
    indHeadlessHost host(doc, &texts);
    indSettingsText text(host, texts);
    text.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
    // Any problem refuses the whole text before anything is saved, keeping the all-or-nothing
    // rule.
    const auto problems =
        text.Import(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!problems.empty()) {
        Say(stderr, text.Describe(problems));
        return CliSettings::kTextRefused;
    }
    // The file is saved only when some setting changed, so an unchanged text leaves it untouched.
    if (text.Changed() > 0)
        if (const int code = doc.SaveFile(file); code != 0)
            return code;
    Say(stdout, text.ImportedFrom(path));
    return 0;
}

int Diff(const std::string& a, const std::string& b, bool json, indDocument& doc, cmcGTex& texts)
{
    cmcEeprom imageA;
    // Both files pass through the same document, so A's image is copied out before B is opened
    // over it.
    if (doc.OpenFile(a) != 0)
        return CliSettings::kDiffTrouble;
    imageA.Assign(doc.Work());
    const int typeA = doc.ModelType();
    if (doc.OpenFile(b) != 0)
        return CliSettings::kDiffTrouble;
    // Files of different model types are not compared and give kDiffTrouble.
    if (doc.ModelType() != typeA) {
        Say(stderr,
            txt::Format(texts.GetLine("GI_Mess_Cli_Diff", 1).c_str(), a.c_str(), b.c_str()));
        return CliSettings::kDiffTrouble;
    }
    cmcEeprom imageB;
    imageB.Assign(doc.Work());
    indHeadlessHost host(doc, &texts);
    indActiveCell rules(host);
    const std::vector<indCompare::Difference> found = indCompare::Everything(
        rules, texts, imageA, imageB, indDocument::ModelTypeName(doc.ModelType()));
    if (json) {
        std::string out = "{\"command\": \"diff\", \"a\": " + Json(a) + ", \"b\": " + Json(b) +
                          ", \"differences\": [";
        for (size_t k = 0; k < found.size(); ++k) {
            const indCompare::Difference& d = found[k];
            out += std::string(k ? ", " : "") + "{\"sheet\": " + Json(d.sheet) +
                   ", \"row\": " + Json(d.row) + ", \"column\": " + Json(d.column) +
                   ", \"a\": " + Json(d.valueA) + ", \"b\": " + Json(d.valueB) + "}";
        }
        // "result" is 1 when any difference was found, else 0, matching the exit code.
        out += "], \"result\": " + std::to_string(found.empty() ? 0 : CliSettings::kDiffer) + "}";
        std::printf("%s\n", out.c_str());
    } else {
        // One line a setting, as the compare window lists them.
        for (const indCompare::Difference& d : found)
            Say(stdout,
                txt::Format(texts.GetLine("GI_Mess_Cli_Diff", 0).c_str(), d.sheet.c_str(),
                            d.row.c_str(), d.column.c_str(), d.valueA.c_str(), d.valueB.c_str()));
    }
    return found.empty() ? 0 : CliSettings::kDiffer;
}

}  // namespace

bool CliSettings::Handles(const std::string& command)
{
    return command == "export-settings" || command == "import-settings" || command == "diff";
}

int CliSettings::Run(const std::string& command, const std::string& first,
                     const std::string& second, bool json, indDocument& doc, cmcGTex& texts)
{
    if (command == "export-settings")
        return Export(first, second, doc, texts);
    if (command == "import-settings")
        return Import(first, second, doc, texts);
    // Any command but the two above goes to Diff, so callers check Handles first.
    return Diff(first, second, json, doc, texts);
}
