// The channel table (CSV) import on arbitrary files, as the command line runs it over a
// document: a list of problems or the channels taken, never a crash; a table in the common
// layout of the open tools takes what it can and lists the rest. A file with problems
// leaves the document as it was; a file that was taken exports as a table that imports
// again without a problem and without a change.
// The first input byte picks the model type (its columns); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/cmcEeprom.h"
#include "exchange/indChannelCsv.h"
#include "exchange/indCommonCsv.h"
#include "exchange/indHeadlessHost.h"
#include "model/indDocument.h"
#include "overlay/cmcGTex.h"
#include "platform/IClock.h"
#include "platform/ITimerHost.h"

namespace {

struct Ground {
    // The document's periodic tasks need a timer service; nothing here runs them.
    plat::ManualClock clock;
    plat::ManualTimerHost timers{clock};
    cmcGTex texts;
    std::unique_ptr<indDocument> docs[4];
    cmcEeprom start[4];
};

Ground& Prepared()
{
    static Ground* g = [] {
        auto* ground = new Ground;
        plat::Get().clock = &ground->clock;
        plat::Get().timers = &ground->timers;
        ground->texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL");
        if (!ground->texts.HasKey("GI_Csv_Mch_Lmr"))
            __builtin_trap();  // the overlay is missing: nothing would be tried
        g_GTex = &ground->texts;
        for (int type = 0; type < 4; ++type) {
            ground->docs[type] = std::make_unique<indDocument>();
            ground->docs[type]->SetProgramDir(std::string(QV_BIN_DIR) + "/");
            ground->docs[type]->Start(type);
            ground->start[type].Assign(ground->docs[type]->Work());
        }
        return ground;
    }();
    return *g;
}

bool Same(const cmcEeprom& a, const cmcEeprom& b)
{
    return a.GetSize() == b.GetSize() && std::memcmp(a.Data(), b.Data(), a.GetSize()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ThrowingFatalBox fatal;
    plat::Get().fatalBox = &fatal;
    if (size < 1)
        return 0;
    Ground& g = Prepared();
    const int type = data[0] % 4;
    indDocument& doc = *g.docs[type];
    doc.Work().Assign(g.start[type]);
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        indHeadlessHost host(doc, &g.texts);
        // A table in the common layout is known by its header: it takes what it can and
        // lists the rest; a table it took nothing from leaves the channels alone, and its
        // own export of what it took reads back the same.
        if (indCommonCsv::Recognise(file)) {
            indCommonCsv common(host, g.texts);
            const std::vector<std::string> notes = common.Import(file);
            if (common.Changed() == 0 && !Same(doc.Work(), g.start[type]))
                __builtin_trap();
            if (common.Describe(notes).empty() || common.LeftOut() > static_cast<int>(notes.size()))
                __builtin_trap();
            const std::string table = common.Export();
            common.Import(table);
            if (common.LeftOut() != 0 || common.Export() != table)
                __builtin_trap();
            return 0;
        }
        indChannelCsv csv(host, g.texts);
        const auto problems = csv.Import(file);
        if (!problems.empty()) {
            if (!Same(doc.Work(), g.start[type]) || csv.Changed() != 0)
                __builtin_trap();  // a refused file changed the channels
            if (csv.Describe(problems).empty())
                __builtin_trap();
            return 0;
        }
        cmcEeprom taken;
        taken.Assign(doc.Work());
        const std::string table = csv.Export();
        if (!csv.Import(table).empty() || csv.Changed() != 0 || !Same(doc.Work(), taken))
            __builtin_trap();  // the program's own table of what it took does not read back
    } catch (const FuzzFatal&) {
        __builtin_trap();  // a fatal exit on a user's file
    }
    return 0;
}
