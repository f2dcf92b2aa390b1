/*
 * Shows an open or save file dialog for one of three file kinds and returns the chosen path, or an
 * empty string when nothing is chosen. Ask takes the filter, title and default suffix from overlay
 * lines and calls both stored callbacks on every call, so the parent window and the starting
 * folder are read when the dialog opens.
 */
#include "shell/cuiFileDialogs.h"

#include <QFileDialog>
#include <utility>

#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"

cuiFileDialogs::cuiFileDialogs(std::function<QWidget*()> parent,
                               std::function<std::string()> folder)
    : m_parent(std::move(parent)), m_folder(std::move(folder))
{
}

std::string cuiFileDialogs::Ask(plat::FileKind kind, bool save, const std::string& name)
{
    QString title, filter, suffix;
    switch (kind) {
        case plat::FileKind::CloneFile:
            filter = plat::ToQt(g_GTex->GetLine("GI_Sys_Dialog_FOpen", 1));
            suffix = plat::ToQt(g_GTex->GetLine("GI_Sys_Dialog_FOpen", 0));
            break;
        case plat::FileKind::ChannelTable:
            filter = plat::ToQt(g_GTex->GetLine("GI_Csv_Dialog", 0));
            title = plat::ToQt(g_GTex->GetLine("GI_Csv_Dialog", save ? 1 : 2));
            suffix = QStringLiteral("csv");
            break;
        case plat::FileKind::SettingsText:
            filter = plat::ToQt(g_GTex->GetLine("GI_Settings_Dialog", 0));
            title = plat::ToQt(g_GTex->GetLine("GI_Settings_Dialog", save ? 1 : 2));
            suffix = QStringLiteral("txt");
            break;
    }
    // Every dialog starts in the program's working folder: the documents folder at first,
    // then the folder of the last file used.
    const QString folder = m_folder ? plat::ToQt(m_folder()) : QString();
    QFileDialog dialog(m_parent ? m_parent() : nullptr, title, folder, filter);
    dialog.setDefaultSuffix(suffix);
    // Qt's own dialog replaces the platform's whenever the QV_QT_FILE_DIALOG environment variable
    // is set, whatever its value.
    dialog.setOption(QFileDialog::DontUseNativeDialog,
                     qEnvironmentVariableIsSet("QV_QT_FILE_DIALOG"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only an existing file; saving accepts any name, and the default suffix is
    // added to a typed name that has none.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !name.empty())
        dialog.selectFile(plat::ToQt(name));
    std::string out;
    // Only the first selected file is returned; a cancelled dialog, or one accepted with no
    // selection, returns an empty string.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        plat::FromQt(dialog.selectedFiles().first(), out);
    return out;
}
