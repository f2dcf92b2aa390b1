/*
 * Runs the channel table commands over the working rules host. Export asks for a path and has
 * indCommonCsv or indChannelCsv turn the host into CSV text. It writes that text to the file in
 * one step and then shows the confirmation line the CSV object built for that path. Import reads
 * the chosen file whole, gives it to indCommonCsv when that class recognises its header and to
 * indChannelCsv otherwise, and reports the outcome in an overlay box. Both return -1 when the
 * dialog gives an empty path, 1 on a file or content problem and 0 on success.
 */
#include "shell/cuiChannelTable.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include "exchange/indChannelCsv.h"
#include "exchange/indCommonCsv.h"
#include "overlay/OverlayBox.h"
#include "overlay/cmcGTex.h"
#include "platform/IFileDialogs.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"

// The default asks the system locale on every call, so a locale change counts from the next
// export; tests assign their own function.
std::function<bool()> cuiChannelTable::decimalComma = [] {
    return QLocale::system().decimalPoint() == QStringLiteral(",");
};

int cuiChannelTable::Export(indRulesHost& host, bool common, const std::string& name)
{
    // An empty path is taken as a cancelled dialog: nothing is written and no box is shown.
    const std::string path = plat::AskFile(plat::FileKind::ChannelTable, true, name);
    if (path.empty())
        return -1;
    std::string table;
    std::string done;
    if (common) {
        indCommonCsv csv(host, *g_GTex);
        table = csv.Export();
        // The confirmation text is built before the write but shown only once the write has
        // succeeded.
        done = csv.ExportedTo(path);
    } else {
        indChannelCsv csv(host, *g_GTex);
        csv.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
        // As the dealer's spreadsheet reads it: semicolons and decimal commas where the
        // desktop writes numbers with a comma.
        const bool comma = decimalComma ? decimalComma() : false;
        // A null hook counts as no decimal comma, which gives ',' separators.
        table = csv.Export(comma ? ';' : ',', comma);
        done = csv.ExportedTo(path);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, a short write or a failed commit leaves any earlier file as it was.
    QSaveFile out(plat::ToQt(path));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(table.data(), static_cast<qint64>(table.size())) !=
            static_cast<qint64>(table.size()) ||
        !out.commit()) {
        OverlayTextBox(BoxAbout::ChannelTable,
                       txt::Format(g_GTex->GetLine("GI_Mess_Cli_Csv", 2).c_str(), path.c_str()),
                       plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return 1;
    }
    OverlayTextBox(BoxAbout::ChannelTable, done, plat::BoxIcon::Information, plat::BoxButtons::Ok);
    return 0;
}

int cuiChannelTable::Import(indRulesHost& host)
{
    const std::string path = plat::AskFile(plat::FileKind::ChannelTable, false);
    if (path.empty())
        return -1;
    // The file is read as raw bytes; any conversion of characters is left to the CSV classes, and
    // indChannelCsv gets the UTF-8 converters for it.
    QFile in(plat::ToQt(path));
    if (!in.open(QIODevice::ReadOnly)) {
        OverlayTextBox(BoxAbout::ChannelTable,
                       txt::Format(g_GTex->GetLine("GI_Mess_Cli_Csv", 3).c_str(), path.c_str()),
                       plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return 1;
    }
    const QByteArray bytes = in.readAll();
    const std::string file(bytes.constData(), static_cast<size_t>(bytes.size()));
    // A table in the common layout is known by its header; it takes what the radio can
    // hold and lists the rest.
    if (indCommonCsv::Recognise(file)) {
        indCommonCsv common(host, *g_GTex);
        // Rows the radio cannot hold come back in notHeld; any such row makes the box a warning.
        const std::vector<std::string> notHeld = common.Import(file);
        OverlayTextBox(BoxAbout::ChannelTable, common.Describe(notHeld),
                       notHeld.empty() ? plat::BoxIcon::Information : plat::BoxIcon::Warning,
                       plat::BoxButtons::Ok);
        // The result depends only on whether something changed, so a table that changes nothing
        // returns 1 even when no row was refused.
        return common.Changed() > 0 ? 0 : 1;
    }
    indChannelCsv csv(host, *g_GTex);
    csv.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
    // The import replaces the working image at once when every value was taken, so it is
    // one step for an undo that keeps images.
    const auto problems =
        csv.Import(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    // On any problem the problems are listed and the result is 1.
    if (!problems.empty()) {
        OverlayTextBox(BoxAbout::ChannelTable, csv.Describe(problems), plat::BoxIcon::Warning,
                       plat::BoxButtons::Ok);
        return 1;
    }
    OverlayTextBox(BoxAbout::ChannelTable,
                   csv.Changed() == 1
                       ? g_GTex->GetLine("GI_Csv_Dialog", 4)
                       : txt::Format(g_GTex->GetLine("GI_Csv_Dialog", 3).c_str(), csv.Changed()),
                   plat::BoxIcon::Information, plat::BoxButtons::Ok);
    return 0;
}
