#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QStyleOption>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "sheets/cuiGrid.h"
#include "shell/ImageLists.h"
#include "shell/QvStyle.h"
#include "shell/TForm1.h"
#include "shell/WindowBounds.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/QtTestApp.h"
#include "support/ScopedGlobal.h"
#include "support/TestServices.h"

namespace {

TEST(KeepOnWorkArea, FourRulesInOrder)
{
    const plat::Rect work{0, 0, 1000, 700};
    struct Case {
        plat::Rect in;
        int left, top;
    } cases[] = {
        {{100, 100, 400, 300}, 100, 100},    // inside: unchanged
        {{1000, 100, 400, 300}, 984, 100},   // left at the right edge: 16 pixels remain
        {{100, 900, 400, 300}, 100, 684},    // below the bottom
        {{-600, 100, 400, 300}, -384, 100},  // right edge left of the work area
        {{100, -50, 400, 300}, 100, 0},      // caption above the work area
    };
    for (const Case& c : cases) {
        plat::Rect r = KeepOnWorkArea(c.in, work);
        EXPECT_EQ(r.left, c.left) << c.in.left << "," << c.in.top;
        EXPECT_EQ(r.top, c.top) << c.in.left << "," << c.in.top;
        EXPECT_EQ(r.width, c.in.width);
    }
    // The work area need not start at 0 (a panel on the left or top).
    plat::Rect r = KeepOnWorkArea({-600, 10, 400, 300}, {50, 30, 950, 670});
    EXPECT_EQ(r.left, 50 + 16 - 400);
    EXPECT_EQ(r.top, 30);
}

// The six program-wide objects over the overlays installed beside the test binary; the
// settings are loaded first so that a test can change them before the program reads them.
// The largest difference of two pictures in any channel of any pixel; -1 when their sizes
// differ.
int Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int most = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            for (const int shift : {0, 8, 16, 24})
                most =
                    std::max(most, std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)));
        }
    return most;
}

// The icons answer size and emptiness without reading their drawings at start, and show the
// pictures drawn at build time where the size is one of those: what they answer and show is
// what the SVG icon answers and shows, in every mode, size and way of drawing.
TEST(ImageLists, AnswerAndDrawAsTheirDrawingsDo)
{
    QtTestApp();
    const QString dir = TForm1::IconDir();
    const QStringList names = QDir(dir).entryList({QStringLiteral("imgIcon_*.svg")});
    ASSERT_GT(names.size(), 20);
    const QSize sizes[] = {{16, 16}, {20, 20}, {24, 24}, {32, 32}, {48, 48}, {32, 20}, {0, 16}};
    for (const QString& file : names) {
        const QString name = file.chopped(4);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFile::exists(dir + QLatin1Char('/') + name + QStringLiteral("-24.rgba")));
        const QIcon ours = FormIcon(dir, name.toLatin1().constData());
        const QIcon svg(dir + QLatin1Char('/') + file);
        EXPECT_FALSE(ours.isNull());
        EXPECT_TRUE(FormIcon(dir + QStringLiteral("/none"), name.toLatin1().constData()).isNull());
        for (const QSize& s : sizes) {
            EXPECT_EQ(ours.actualSize(s), svg.actualSize(s)) << s.width() << "x" << s.height();
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected})
                EXPECT_LE(Difference(ours.pixmap(s, mode).toImage(), svg.pixmap(s, mode).toImage()),
                          1)
                    << s.width() << "x" << s.height() << " mode " << mode;
        }
        // Painted as a tree row paints its icon.
        QImage painted[2];
        for (int k = 0; k < 2; ++k) {
            painted[k] = QImage(30, 30, QImage::Format_ARGB32_Premultiplied);
            painted[k].fill(Qt::white);
            QPainter p(&painted[k]);
            (k == 0 ? ours : svg).paint(&p, QRect(3, 3, 24, 24));
        }
        EXPECT_LE(Difference(painted[0], painted[1]), 1);
    }
    EXPECT_EQ(BuildTreeImageList(dir).size(), 11);
    EXPECT_EQ(BuildToolBarImageList(dir).size(), 21);
}

// The program's style hands out the bars' extension arrows to be read when first drawn, and
// they are then the style's own, in either direction; every other standard icon is the
// style's at once.
TEST(ProgramStyle, TheBarsArrowsAreTheStylesOwn)
{
    QtTestApp();
    auto* style = dynamic_cast<QvStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    const QStyle* base = style->baseStyle();
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowBack})
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << "icon " << icon << " direction " << direction);
            QStyleOption option;
            option.direction = direction;
            const QIcon ours = style->standardIcon(icon, &option, nullptr);
            const QIcon theirs = base->standardIcon(icon, &option, nullptr);
            EXPECT_FALSE(ours.isNull());
            EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
            for (const int side : {16, 32})
                EXPECT_EQ(ours.pixmap(side).toImage(), theirs.pixmap(side).toImage()) << side;
        }
}

class StartupTest : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        autoStart = false;
        settle = false;  // the tests look at the form's placement as the program made it
        MainWindowFixture::SetUp();
        LoadSettings();
    }
    void Build() { Start(); }
};

TEST_F(StartupTest, FormTakesTitleFontAndMinimumFromTheOverlay)
{
    Build();
    // The shown window names the document before the program's title.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Untitled - Quorvex"));
    EXPECT_EQ(form->minimumSize(), QSize(400, 200));
    EXPECT_EQ(form->font().pixelSize(), 13);
    EXPECT_EQ(form->TreeImages().size(), 11);
    EXPECT_EQ(form->ToolBarImages().size(), 21);
    EXPECT_FALSE(form->ToolBarImages().at(3).isNull());
}

TEST_F(StartupTest, StoredBoundsAreKeptOnTheWorkArea)
{
    qvtest::Services().desktop.workArea = {0, 0, 1200, 900};
    environ->firstStart = false;  // bounds stored by an earlier run
    environ->left = 1200;
    environ->top = -40;
    environ->width = 500;
    environ->height = 300;
    Build();
    EXPECT_EQ(form->geometry().x(), 1184);
    EXPECT_EQ(form->geometry().y(), 0);
}

TEST_F(StartupTest, ClosingStoresPlacementAndSplitter)
{
    environ->firstStart = false;  // bounds stored by an earlier run
    environ->left = 20;
    environ->top = 30;
    environ->width = 640;
    environ->height = 480;
    environ->splitterV = 150;
    Build();
    form->close();
    EXPECT_EQ(environ->width, 640);
    EXPECT_EQ(environ->height, 480);
    EXPECT_EQ(environ->splitterV, 150);
}

// The very first start opens wide enough for the tree's captions beside the widest sheet,
// measured, and never beyond the work area: on a very wide desktop every sheet of the tree
// fits without a horizontal scroll bar; where the widest sheet (the channel table) does not
// fit, the window takes the work area's width.
TEST_F(StartupTest, TheFirstStartFitsTheTreeAndTheWidestSheet)
{
    struct Case {
        plat::Rect work;
        bool roomForAll;
    };
    const Case cases[] = {
        {{0, 0, 5000, 1400}, true}, {{0, 0, 1920, 1000}, false}, {{100, 40, 900, 600}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work.width);
        qvtest::Services().desktop.workArea = c.work;
        if (!environ)
            LoadSettings();
        environ->firstStart = true;
        Build();
        QCoreApplication::processEvents();
        const QRect g = form->frameGeometry();
        EXPECT_GE(g.left(), c.work.left);
        EXPECT_GE(g.top(), c.work.top);
        EXPECT_LE(g.right(), c.work.left + c.work.width - 1) << g.left() << " " << g.width();
        EXPECT_LE(g.bottom(), c.work.top + c.work.height - 1) << g.top() << " " << g.height();
        QTreeWidget* tree = main->Tree()->Control();
        const QFontMetrics fm(tree->font());
        for (QTreeWidgetItem* n : main->Tree()->Nodes())
            EXPECT_LE(tree->visualItemRect(n).left() + fm.horizontalAdvance(n->text(0)),
                      tree->viewport()->width())
                << n->text(0).toStdString() << " is clipped";
        Shot("first-start-" + std::to_string(c.work.width));
        if (c.roomForAll) {
            EXPECT_LT(g.width(), c.work.width) << "measured, not the whole work area";
            const std::vector<QTreeWidgetItem*> nodes = main->Tree()->Nodes();
            for (QTreeWidgetItem* n : nodes) {
                ClickTreeNode(n);
                if (cuiGrid* grid = Grid()) {
                    EXPECT_LE(grid->TotalWidth(), grid->viewport()->width())
                        << n->text(0).toStdString() << " needs a horizontal scroll bar";
                }
            }
        } else {
            EXPECT_EQ(g.width(), c.work.width) << "the work area's width, frame included";
        }
        Quit();
    }
}

TEST_F(StartupTest, LanguageBeyondTheListIsReset)
{
    environ->language = 3;
    Build();
    EXPECT_EQ(environ->language, 0);
    EXPECT_EQ(mainGTex.GetText("GI_Sys_AppTitle"), "Quorvex");
}

TEST_F(StartupTest, MakerSwitchAsksOnceAndMatchesWholeArguments)
{
    Build();
    auto& boxes = qvtest::Services().boxes;
    boxes.Clear();
    main->ApplySwitches({QStringLiteral("/usr/bin/quorvex"), QStringLiteral("/vultanex")});
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_FALSE(main->MakerMode());

    boxes.Answer(plat::BoxResult::Cancel);
    main->ApplySwitches({QStringLiteral("/VULTANE")});
    EXPECT_FALSE(main->MakerMode());
    ASSERT_EQ(boxes.Seen().size(), 1u);
    // Titled with what it is about.
    EXPECT_EQ(boxes.Seen()[0].caption, "Maker Settings - Quorvex");
    EXPECT_EQ(boxes.Seen()[0].icon, plat::BoxIcon::Warning);
    EXPECT_EQ(boxes.Seen()[0].text, mainGTex.GetLines("GI_Mess_Maker_Caution"));

    boxes.Clear();
    boxes.Answer(plat::BoxResult::Ok);
    main->ApplySwitches({QStringLiteral("/Vultane"), QStringLiteral("/vultane")});
    EXPECT_TRUE(main->MakerMode());
    EXPECT_EQ(boxes.Seen().size(), 1u);  // asked once: the second match finds it set
    ASSERT_NE(main->MakerPanel(), nullptr);
    EXPECT_EQ(main->MakerPanel()->text(), QStringLiteral("Maker mode"));
}

TEST_F(StartupTest, FactoryAdjustSwitch)
{
    Build();
    auto& boxes = qvtest::Services().boxes;
    boxes.Clear();
    boxes.Answer(plat::BoxResult::Ok);
    main->ApplySwitches({QStringLiteral("/FACTORY_ADJ")});
    EXPECT_TRUE(main->FactoryAdjustMode());
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, mainGTex.GetLines("GI_Mess_FactADJMode_Caution"));
}

}  // namespace
