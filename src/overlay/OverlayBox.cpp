/*
 * Shows message boxes through the platform's installed message boxes, titled by subject from the
 * overlay's "GI_Sys_BoxTitle" line at the subject's place in BoxAbout. The text is either a whole
 * overlay entry or a composed string. BoxTitle falls back to the program title when the key is
 * absent or the subject's line is empty. OverlayBox and ConfirmBox both end in OverlayTextBox.
 */
#include "overlay/OverlayBox.h"

#include "overlay/cmcGTex.h"
#include "platform/Services.h"

std::string AppTitle()
{
    return g_GTex ? g_GTex->GetLine("GI_Sys_AppTitle", 0) : std::string();
}

std::string BoxTitle(BoxAbout about)
{
    // An overlay without box titles (a test's) titles every box with the program's name.
    if (!g_GTex || !g_GTex->HasKey("GI_Sys_BoxTitle"))
        return AppTitle();
    const std::string title = g_GTex->GetLine("GI_Sys_BoxTitle", static_cast<int>(about));
    return title.empty() ? AppTitle() : title;
}

plat::BoxResult OverlayTextBox(BoxAbout about, const std::string& text, plat::BoxIcon icon,
                               plat::BoxButtons buttons)
{
    plat::IMessageBoxes* boxes = plat::Get().boxes;
    // With no message boxes installed, an OK-only box answers Ok and every other kind answers
    // Cancel, so ConfirmBox then returns false.
    if (!boxes)
        return buttons == plat::BoxButtons::Ok ? plat::BoxResult::Ok : plat::BoxResult::Cancel;
    return boxes->Show(BoxTitle(about), text, icon, buttons);
}

plat::BoxResult OverlayBox(BoxAbout about, const std::string& key, plat::BoxIcon icon,
                           plat::BoxButtons buttons)
{
    return OverlayTextBox(about, g_GTex->GetLines(key), icon, buttons);
}

bool ConfirmBox(BoxAbout about, const std::string& key)
{
    return OverlayBox(about, key, plat::BoxIcon::Warning, plat::BoxButtons::OkCancel) ==
           plat::BoxResult::Ok;
}
