/*
 * Builds and releases the rules fixture and gives tests images, bank sizes, channels and
 * sheet-style requests. SetUp makes the texts and event manager global before it creates the host
 * and the rules over them, and TearDown undoes these steps in reverse order.
 */
#include "rules/RulesFixture.h"

#include "model/datCh.h"
#include "model/datChBanks.h"
#include "model/indDocument.h"

void RulesTest::SetUp()
{
    texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL");
    ASSERT_TRUE(texts.HasKey("GI_Sys_AppTitle")) << "the installed overlay is missing";
    textsGlobal.Set(&texts);
    events = std::make_unique<cmcEvMan>();
    eventsGlobal.Set(events.get());
    host = std::make_unique<RulesTestHost>();
    rules = std::make_unique<indActiveCell>(*host);
}

void RulesTest::TearDown()
{
    rules.reset();
    host.reset();
    eventsGlobal.Set(nullptr);
    events.reset();
    textsGlobal.Set(nullptr);
}

// The host takes copies of the document's working and reference images, and its model type is set
// to match.
void RulesTest::InitialImage(int type)
{
    indDocument doc;
    doc.SetProgramDir(std::string(QV_BIN_DIR) + "/");
    doc.Start(type);
    host->modelType = type;
    host->work.Assign(doc.Work());
    host->reference.Assign(doc.Reference());
}

void RulesTest::Banks(std::initializer_list<int> sizes)
{
    // Every bank is emptied first, so banks that are not listed end up with size 0.
    for (int b = 0; b < kDatBanks; ++b)
        datSetBankSize(host->work, b, 0);
    int b = 0;
    for (int s : sizes)
        datSetBankSize(host->work, b++, s);
}

void RulesTest::UseChannel(int i)
{
    datCh ch(host->work);
    ch.Load(host->modelType + 1, i);
    ch.freqR = FreqOf(i);
    ch.freqT = FreqOf(i);
    ch.SetInUse(true);
    ch.Save();
}

int RulesTest::ChannelIn(int slot)
{
    datCh ch(host->work);
    ch.Load(host->modelType + 1, slot);
    if (!ch.InUse())
        return -1;
    // Inverts FreqOf: slot 3 holds 400050000, and (400050000 - 400000000) / 12500 - 1 = 3.
    return static_cast<int>((ch.freqR - 400000000u) / 12500u) - 1;
}

cmcCellCapsule RulesTest::Request(int32_t category, int32_t id, int32_t index, int32_t key)
{
    cell.category = category;
    cell.id = id;
    cell.index = index;
    cmcCellCapsule c;
    c.cell = &cell;
    c.sheet = reinterpret_cast<cuiSheet*>(&sheetTag);
    c.grid = c.owner = reinterpret_cast<cuiGrid*>(&gridTag);
    c.key = key;
    // Each repaint the rules ask for is recorded by its selector in repaints.
    c.repaint = [this](cuiSheet*, cmcCellCapsule*, int selector) { repaints.push_back(selector); };
    return c;
}
