#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/cmcEeprom.h"
#include "rules/indRulesHost.h"

class cmcFCache;
class cmcGTex;
class indDocument;

// The cell rules without a window. Over a document, it edits the document's working image
// (the command line). Over another host, it edits a copy of that host's working image: an
// import types into the copy, and the program sees nothing until Keep() hands the copy over
// as one step of the program's edit history.
class indHeadlessHost : public indRulesHost {
public:
    // The choice codecs find their lists in this host's own cache, read from texts.
    indHeadlessHost(indDocument& doc, cmcGTex* texts);
    // A copy of real's working image; the modes are real's, or the dealer's (maker,
    // extended and factory modes off) when dealerModes is set.
    explicit indHeadlessHost(indRulesHost& real, bool dealerModes = false);
    ~indHeadlessHost() override;
    indHeadlessHost(const indHeadlessHost&) = delete;
    indHeadlessHost& operator=(const indHeadlessHost&) = delete;

    // The copy replaces the working image of the host it was made from, as one step of that
    // host's edit history named by description (undone and redone like a paste); the host
    // then re-checks its modified state and warnings. Nothing for a host over a document.
    // The source says where the description came from (see indUndo).
    void Keep(const std::string& description, const std::string& source = {});

    cmcEeprom& WorkImage() override;
    cmcEeprom& ReferenceImage() override;
    int ModelType() const override;
    bool MakerMode() const override;
    bool ExtendedMode() const override;
    bool FactoryMode() const override;
    cmcFCache& Cache() override;
    ICellPopups* Popups() override { return nullptr; }
    void StartWarningRecheck() override {}
    void CheckModified() override;
    void PackWorkImage() override {}
    int HelpContextOf(int32_t) override { return 0; }
    void ShowHelp(int) override {}
    bool RunCommand(int32_t, int32_t) override { return false; }
    std::vector<uint8_t> CloneInfo() const override;

private:
    indDocument* m_doc = nullptr;
    indRulesHost* m_real = nullptr;
    bool m_dealerModes = false;
    cmcEeprom m_copy;
    std::unique_ptr<cmcFCache> m_cache;
};
