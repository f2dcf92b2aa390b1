/*
 * Gives the cell rules a host with no window, in one of two forms. Over a document, it hands out
 * that document's images, model type and modified check, with a cache of its own. Over another
 * host, it edits a copy of that host's working image and borrows the reference image, cache, model
 * type and clone info from it. Modes are on only over a real host without dealer modes. Keep()
 * writes the copy back as one undo group.
 */
#include "exchange/indHeadlessHost.h"

#include "cells/cmcFCache.h"
#include "model/indDocument.h"
#include "model/indUndo.h"

indHeadlessHost::indHeadlessHost(indDocument& doc, cmcGTex* texts)
    : m_doc(&doc), m_cache(std::make_unique<cmcFCache>(texts))
{
}

indHeadlessHost::indHeadlessHost(indRulesHost& real, bool dealerModes)
    : m_real(&real), m_dealerModes(dealerModes)
{
    // The copy is taken once, here. Later edits to the real host's working image are not seen, and
    // Keep() overwrites them.
    m_copy.Assign(real.WorkImage());
}

indHeadlessHost::~indHeadlessHost() = default;

void indHeadlessHost::Keep(const std::string& description, const std::string& source)
{
    if (!m_real)
        return;
    cmcEeprom& work = m_real->WorkImage();
    indUndo* undo = m_real->Undo();
    if (undo)
        undo->BeginGroup(work.Data(), work.size());
    work.Assign(m_copy);
    m_real->CheckModified();
    m_real->StartWarningRecheck();
    if (undo)
        undo->EndGroup(work.Data(), work.size(), description, source);
}

cmcEeprom& indHeadlessHost::WorkImage()
{
    return m_doc ? m_doc->Work() : m_copy;
}

cmcEeprom& indHeadlessHost::ReferenceImage()
{
    return m_doc ? m_doc->Reference() : m_real->ReferenceImage();
}

int indHeadlessHost::ModelType() const
{
    return m_doc ? m_doc->ModelType() : m_real->ModelType();
}

bool indHeadlessHost::MakerMode() const
{
    return m_real && !m_dealerModes && m_real->MakerMode();
}

bool indHeadlessHost::ExtendedMode() const
{
    return m_real && !m_dealerModes && m_real->ExtendedMode();
}

bool indHeadlessHost::FactoryMode() const
{
    return m_real && !m_dealerModes && m_real->FactoryMode();
}

cmcFCache& indHeadlessHost::Cache()
{
    return m_cache ? *m_cache : m_real->Cache();
}

void indHeadlessHost::CheckModified()
{
    if (m_doc)
        m_doc->CheckModified();
}

std::vector<uint8_t> indHeadlessHost::CloneInfo() const
{
    return m_real ? m_real->CloneInfo() : std::vector<uint8_t>();
}
