/*
 * Writes the settings text of the rules host's image to a chosen file, or reads such a file back,
 * and tells the user the outcome in a message box. Both directions build an indSettingsText over
 * the host and the overlay with the platform's UTF-8 converters, and return 0, -1 or 1 as
 * declared.
 */
#include "shell/cuiSettingsText.h"

#include <QFile>
#include <QSaveFile>

#include "exchange/indSettingsText.h"
#include "overlay/OverlayBox.h"
#include "overlay/cmcGTex.h"
#include "platform/IFileDialogs.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"

int cuiSettingsText::Export(indRulesHost& host, const std::string& name)
{
    // True asks for a file to save, offering name; an empty answer counts as cancelled.
    const std::string path = plat::AskFile(plat::FileKind::SettingsText, true, name);
    if (path.empty())
        return -1;
    indSettingsText text(host, *g_GTex);
    text.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
    const std::string out = text.Export();
    QSaveFile file(plat::ToQt(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(out.data(), static_cast<qint64>(out.size())) !=
            static_cast<qint64>(out.size()) ||
        !file.commit()) {
        OverlayTextBox(
            BoxAbout::SettingsText,
            txt::Format(g_GTex->GetLine("GI_Mess_Cli_Settings", 0).c_str(), path.c_str()),
            plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return 1;
    }
    OverlayTextBox(BoxAbout::SettingsText, text.ExportedTo(path), plat::BoxIcon::Information,
                   plat::BoxButtons::Ok);
    return 0;
}

int cuiSettingsText::Import(indRulesHost& host)
{
    const std::string path = plat::AskFile(plat::FileKind::SettingsText, false);
    if (path.empty())
        return -1;
    QFile in(plat::ToQt(path));
    if (!in.open(QIODevice::ReadOnly)) {
        OverlayTextBox(
            BoxAbout::SettingsText,
            txt::Format(g_GTex->GetLine("GI_Mess_Cli_Settings", 1).c_str(), path.c_str()),
            plat::BoxIcon::Error, plat::BoxButtons::Ok);
        return 1;
    }
    const QByteArray bytes = in.readAll();
    indSettingsText text(host, *g_GTex);
    text.SetConverters(&plat::ToUtf8, &plat::FromUtf8);
    // The import replaces the working image at once when every value was taken, so it is
    // one step for an undo that keeps images.
    const auto problems =
        text.Import(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    // Any problem is listed in a warning, and the import counts as failed.
    if (!problems.empty()) {
        OverlayTextBox(BoxAbout::SettingsText, text.Describe(problems), plat::BoxIcon::Warning,
                       plat::BoxButtons::Ok);
        return 1;
    }
    OverlayTextBox(BoxAbout::SettingsText, text.ImportedFrom(path), plat::BoxIcon::Information,
                   plat::BoxButtons::Ok);
    return 0;
}
