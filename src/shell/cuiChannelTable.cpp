#include "shell/cuiChannelTable.h"

#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QSaveFile>

#include "overlay/OverlayBox.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "rules/indChannelCsv.h"
#include "rules/indCommonCsv.h"

std::function<bool()> cuiChannelTable::decimalComma = [] {
    return QLocale::system().decimalPoint() == QStringLiteral(",");
};

std::string cuiChannelTable::startFolder;
std::string cuiChannelTable::proposedName;

std::function<std::string(QWidget*, bool)> cuiChannelTable::dialog = [](QWidget* parent,
                                                                        bool save) {
    const QString filter = plat::ToQt(g_GTex->GetLine("GI_Csv_Dialog", 0));
    QFileDialog d(parent, plat::ToQt(g_GTex->GetLine("GI_Csv_Dialog", save ? 1 : 2)), QString(),
                  filter);
    d.setDefaultSuffix(QStringLiteral("csv"));
    d.setOption(QFileDialog::DontUseNativeDialog, qEnvironmentVariableIsSet("QV_QT_FILE_DIALOG"));
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!startFolder.empty())
        d.setDirectory(plat::ToQt(startFolder));
    if (save && !proposedName.empty())
        d.selectFile(plat::ToQt(proposedName));
    std::string out;
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        plat::FromQt(d.selectedFiles().first(), out);
    return out;
};

int cuiChannelTable::Export(indRulesHost& host, QWidget* parent, bool common)
{
    const std::string path = dialog ? dialog(parent, true) : std::string();
    if (path.empty())
        return -1;
    std::string table;
    std::string done;
    if (common) {
        indCommonCsv csv(host, *g_GTex);
        table = csv.Export();
        done = csv.ExportedTo(path);
    } else {
        indChannelCsv csv(host, *g_GTex);
        csv.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
        // As the dealer's spreadsheet reads it: semicolons and decimal commas where the
        // desktop writes numbers with a comma.
        const bool comma = decimalComma ? decimalComma() : false;
        table = csv.Export(comma ? ';' : ',', comma);
        done = csv.ExportedTo(path);
    }
    QSaveFile out(plat::ToQt(path));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(table.data(), static_cast<qint64>(table.size())) !=
            static_cast<qint64>(table.size()) ||
        !out.commit()) {
        OverlayTextBox(txt::Format(g_GTex->GetLine("GI_Mess_Cli_Csv", 2).c_str(), path.c_str()),
                       plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return 1;
    }
    OverlayTextBox(done, plat::BoxIcon::Information, plat::BoxButtons::Ok);
    return 0;
}

int cuiChannelTable::Import(indRulesHost& host, QWidget* parent)
{
    const std::string path = dialog ? dialog(parent, false) : std::string();
    if (path.empty())
        return -1;
    QFile in(plat::ToQt(path));
    if (!in.open(QIODevice::ReadOnly)) {
        OverlayTextBox(txt::Format(g_GTex->GetLine("GI_Mess_Cli_Csv", 3).c_str(), path.c_str()),
                       plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return 1;
    }
    const QByteArray bytes = in.readAll();
    const std::string file(bytes.constData(), static_cast<size_t>(bytes.size()));
    // A table in the common layout is known by its header; it takes what the radio can
    // hold and lists the rest.
    if (indCommonCsv::Recognise(file)) {
        indCommonCsv common(host, *g_GTex);
        const std::vector<std::string> notHeld = common.Import(file);
        OverlayTextBox(common.Describe(notHeld),
                       notHeld.empty() ? plat::BoxIcon::Information : plat::BoxIcon::Warning,
                       plat::BoxButtons::Ok);
        return common.Changed() > 0 ? 0 : 1;
    }
    indChannelCsv csv(host, *g_GTex);
    csv.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
    // The import replaces the working image at once when every value was taken, so it is
    // one step for an undo that keeps images.
    const auto problems =
        csv.Import(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!problems.empty()) {
        OverlayTextBox(csv.Describe(problems), plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return 1;
    }
    OverlayTextBox(csv.Changed() == 1
                       ? g_GTex->GetLine("GI_Csv_Dialog", 4)
                       : txt::Format(g_GTex->GetLine("GI_Csv_Dialog", 3).c_str(), csv.Changed()),
                   plat::BoxIcon::Information, plat::BoxButtons::Ok);
    return 0;
}
