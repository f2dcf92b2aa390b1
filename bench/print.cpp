// Print all to PDF: every sheet of the largest model type's tree counted, added to the
// preview (its first page drawn, as the dealer sees it), then printed one sheet per 50 ms
// tick into a PDF file. The pacing is part of what the dealer waits for, so it is measured.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cells/cmcCellCapsule.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "print/cuiPreview.h"
#include "print/cuiPrintHost.h"
#include "print/cuiPrintSetup.h"
#include "print/cuiPrinter.h"
#include "sheets/cuiImageList.h"
#include "sheets/cuiSheet.h"

namespace {

// Creates one QApplication on the first call and hands the same one back on every later call, so
// all benchmarks in the process share it; argc and argv are static because QApplication keeps
// referring to them, and setenv with overwrite 0 chooses the offscreen platform only when the
// caller has not already set QT_QPA_PLATFORM.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_print";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// In mode 0 this sets the cell's text from its index: indexes 0, 3, 6 get "Medium" and 1, 2, 4 get
// "446.00625"; other modes leave the capsule as it is, and every mode returns 0.
int Rules(void*, cmcCellCapsule* cap, int mode)
{
    if (mode == 0)
        cap->text = cap->cell->index % 3 ? "446.00625" : "Medium";
    return 0;
}

// The tree of the largest model type, stood in for: 20 settings sheets of 30 rows and 16
// channel bank sheets of 16 channels by 40 columns.
constexpr int kSettingSheets = 20;
// Together with kSettingSheets this makes 36 sheet references, which is the "sheets" counter.
constexpr int kBanks = 16;

// Builds the overlay text line by line: fixed entries, a CH section whose body row is looped 16
// times under a header, a SET section whose row is looped 30 times, then the lines of the model's
// print overlay, and the end marker last.
std::vector<std::string> OverlayLines()
{
    std::vector<std::string> l = {"Bench overlay",
                                  "#GI_Sys_AppTitle",
                                  "Quorvex",
                                  "#GI_CellWidthRegList",
                                  "#",
                                  "#CellModel_Basic",
                                  "<-(Color=clWindow)(Font=DEFAULT_CHARSET,,clWindowText,-13,,,)",
                                  "#CellModel_Hdr",
                                  "^-WHBX(Color=clBtnFace)",
                                  "#CellModel_Val",
                                  "S<-WHBX",
                                  "#CH_Style",
                                  "(TitleString=Memory Channels)(FixedCols=1)(FixedRows=1)",
                                  "#CH_BasicCell",
                                  "{($Basic)}",
                                  "#CH_Cells"};
    std::string head = "{($Hdr)}Ch";
    std::string body = "{($Hdr)(%CT_Mch.FlexMark[0])}";
    // Starting at 1 gives 40 columns with the "Ch" column; column c reads Flex0 at c * 100, so
    // column 1 reads [100] and column 39 reads [3900].
    for (int c = 1; c < 40; ++c) {
        head += "|{($Hdr)}Setting\\_" + std::to_string(c);
        body += "|{($Val)(%CT_Mch.Flex0[" + std::to_string(c * 100) + "])}";
    }
    for (const std::string& s :
         {head, std::string(":(LoopFrom 16)"), body, std::string(":(LoopTo)"), std::string("#")})
        l.push_back(s);
    for (const std::string& s :
         {std::string("#SET_Style"), std::string("(TitleString=Settings)(FixedRows=1)"),
          std::string("#SET_BasicCell"), std::string("{($Basic)}"), std::string("#SET_Cells"),
          std::string("{($Hdr)}Setting|{($Hdr)}Value|{($Hdr)}Note"), std::string(":(LoopFrom 30)"),
          std::string("{($Hdr)}Squelch level|{($Val)(%CT_Mch.Flex0[0])}|{($Val)(%CT_Mch."
                      "Flex0[50])}"),
          std::string(":(LoopTo)"), std::string("#")})
        l.push_back(s);
    // If the file cannot be opened, getline fails at once and no print lines are added, but the
    // overlay is still complete and ends with #End_Of_Ovl.
    std::ifstream in(QV_SOURCE_DIR "/data/overlays/TM5150QE/50-print.ovl");
    for (std::string s; std::getline(in, s);)
        l.push_back(s);
    l.push_back("#End_Of_Ovl");
    return l;
}

// The printer calls this host for its owner widget, the list of sheet references, and each sheet
// to print; store must be set before CreatePrintSheet is called.
struct Host : cuiPrintHost {
    cmcGTex* store = nullptr;
    cuiImageList images;
    QWidget owner;
    QWidget* Owner() override { return &owner; }
    cuiSheet* CreatePrintSheet(QWidget* host, const std::string& reference) override
    {
        // The entry is the text before the first comma, so "CH,Bank 3" opens entry "CH"; with no
        // comma, find returns npos and the whole reference is used.
        const std::string entry = reference.substr(0, reference.find(','));
        auto* s = new cuiSheet(host, nullptr, 0, 0, store, entry, &images, cuiSheetLinks{&Rules});
        s->setParent(host);
        s->SetDisplayName(reference);
        return s;
    }
    std::vector<std::string> SheetReferences() override
    {
        // Settings sheets come first ("SET,Part 0" to "SET,Part 19"), then banks numbered from 1
        // ("CH,Bank 1" to "CH,Bank 16").
        std::vector<std::string> r;
        for (int i = 0; i < kSettingSheets; ++i)
            r.push_back("SET,Part " + std::to_string(i));
        for (int b = 0; b < kBanks; ++b)
            r.push_back("CH,Bank " + std::to_string(b + 1));
        return r;
    }
};

// Setup never shows a dialog: it sends output to the chosen file as A4 PDF and returns true so the
// job goes ahead.
struct PdfSetup : cuiPrintSetup {
    QString file;
    bool Setup(QPrinter& printer, QWidget*) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }
};

void BM_PrintAllToPdf(benchmark::State& state)
{
    App();
    // The temporary folder, with the overlay, the settings files and the PDF, is removed when it
    // goes out of scope at the end of the function.
    QTemporaryDir dir;
    plat::QtServices services(dir.filePath(QStringLiteral("user.conf")),
                              dir.filePath(QStringLiteral("machine.conf")));
    const std::string path = dir.filePath(QStringLiteral("BENCH.OVL")).toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : OverlayLines())
            out << l << "\r\n";
    }
    cmcGTex store;
    store.Open(path);
    g_GTex = &store;
    Host host;
    host.store = &store;
    PdfSetup setup;
    setup.file = dir.filePath(QStringLiteral("all.pdf"));
    cuiPrinter printer(&host, &store, {});
    printer.SetSetup(&setup);
    // The preview draws only its first page and returns true, so printing continues without
    // waiting for anyone.
    printer.runPreview = [](cuiPreview& p) {
        p.ShowPage(0);
        return true;
    };
    QWidget page;
    cuiSheet* current = host.CreatePrintSheet(&page, "SET,Part 0");
    current->Show();
    int pages = 0;
    for (auto _ : state) {
        printer.PrintSheets(true, current);
        QEventLoop loop;
        QTimer poll;
        // Printing runs from timers, so a local event loop must run for it to finish; this poll
        // ends the loop once the job has stopped, which can add up to 5 ms to each measurement.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!printer.JobRunning())
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        // Only the last iteration's page count is reported.
        pages = printer.PagesPrinted();
    }
    state.counters["pages"] = pages;
    state.counters["sheets"] = kSettingSheets + kBanks;
    // Cleared so the global does not point at store once it is destroyed at return.
    g_GTex = nullptr;
}
// Real time is measured because most of the work runs on event-loop timers, not on this thread's
// CPU time.
BENCHMARK(BM_PrintAllToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
