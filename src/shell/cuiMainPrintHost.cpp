#include "shell/cuiMainPrintHost.h"

#include <QTreeWidgetItem>

#include "cells/cmcCellObj.h"
#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "model/indDocument.h"
#include "platform/qt/QtServices.h"
#include "shell/TForm1.h"
#include "shell/cuiMain.h"
#include "shell/cuiSheetPage.h"
#include "shell/iuiTree.h"

QWidget* cuiMainPrintHost::Owner()
{
    return m_main.Form();
}

cuiSheet* cuiMainPrintHost::CreatePrintSheet(QWidget* host, const std::string& reference)
{
    // The page belongs to host and its sheet to the page. Entries without a sheet show a
    // notice and print nothing.
    cuiSheetPage* page = m_main.CreateSheet(host, reference);
    return page ? page->Sheet() : nullptr;
}

std::vector<std::string> cuiMainPrintHost::SheetReferences()
{
    std::vector<std::string> refs;
    if (!m_main.Tree())
        return refs;
    for (QTreeWidgetItem* n : m_main.Tree()->Nodes())
        if (cmcCellObj* c = cuiTree::CellOf(n); c && c->altText)
            refs.push_back(*c->altText);
    return refs;
}

void cuiMainPrintHost::CommitEdits()
{
    if (g_EvMan)
        g_EvMan->Send(ev::kCommitEdits);
}

std::string cuiMainPrintHost::DocumentName()
{
    return m_main.DocumentName();
}

std::string cuiMainPrintHost::RadioSerial()
{
    return m_main.Doc().ImageRadioSerial();
}

std::string cuiMainPrintHost::PartName(const std::string& reference)
{
    // A bank's pages carry the bank's name as the tree shows it.
    if (reference.rfind("[St_ChBank]", 0) != 0 || !m_main.Tree())
        return std::string();
    std::string name;
    if (QTreeWidgetItem* node = m_main.Tree()->FindBySheet(reference))
        plat::FromQt(node->text(0), name);
    return name;
}
