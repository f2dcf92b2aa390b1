/*
 * A popup form that edits a bit field value as a row of labelled toggle cells, one per bit, with
 * OK and Cancel buttons. The constructor builds the window and a sheet, from a named overlay entry
 * or from overlay lines of its own made by OwnLines. It routes every cell of that sheet through
 * Run, which toggles bits on Space or double click and draws the set ones. Bit cell j, counted
 * from 1, maps to bit 26 - j of the value. With sentence labels the number of set bits is capped:
 * OK is disabled, the bit cells show an error mark, and no way of committing stores the value.
 */
#include "sheets/cuiFBitsR.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <bit>

#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "overlay/cmcGTex.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "sheets/cuiSheetClipboard.h"

namespace {

const char* const kSentences[] = {"RMC", "GGA", "GLL", "GSA", "VTG"};

uint32_t BitOf(int j)
{
    // Bit cell 1 is bit 25 and bit cell 25 is bit 1; bit 0 and the bits above 25 are never used.
    return 1u << (26 - j);
}

}  // namespace

std::string cuiFBitsR::Label(int labelKind, int n, int last, const std::string& previous)
{
    // labelKind picks the caption of label number n. Kind 1 is hex (11 gives B), 2 is decimal with
    // 10 as 0, 3 also shows 11 as Z, and 4 is a letter (1 gives A). Kind 5 is a sentence name, and
    // kind 6 is B plus the distance from the last label (n = 0 with labels 0 to 7 gives B7). Any
    // other kind is plain decimal.
    switch (labelKind) {
        case 1:
            return txt::Format("%X", n);
        case 2:
            return n == 10 ? "0" : txt::Format("%d", n);
        case 3:
            return n == 10 ? "0" : n == 11 ? "Z" : txt::Format("%d", n);
        case 4:
            return std::string(1, static_cast<char>(n + 64));
        case 5:
            // Sentence names exist for 1 to 5 only; others repeat the label before.
            return n >= 1 && n <= 5 ? kSentences[n - 1] : previous;
        case 6:
            return txt::Format("B%d", last - n);
        default:
            return txt::Format("%d", n);
    }
}

std::vector<std::string> cuiFBitsR::OwnLines(int firstLabel, int lastLabel, int labelKind)
{
    std::string labels;
    std::string bits;
    std::string previous;
    const int n = lastLabel - firstLabel + 1;
    for (int j = 1; j <= n; ++j) {
        // Each label receives the one before it, which label kind 5 repeats beyond its five names.
        previous = Label(labelKind, firstLabel + j - 1, lastLabel, previous);
        labels += "|{($iChI)}" + previous + "|";
        // Each bit cell carries its index j, from 1, which Run reads back to find its bit. The
        // doubled percent sign leaves a single one after formatting.
        bits += txt::Format("|{($eWh)^(%%CL_FBits[%d])}9|", j);
        // Spacer cells go between bits only, never after the last one.
        if (j < n)
            bits += "{($iQp)}";
    }
    // The overlay text of a two-row sheet: labels above, bit cells below, the cell models they use
    // and the popup menus. Its entry name GI_Sheet_FBitsR is the one the constructor opens.
    return {
        "#GI_Sheet_FBitsR_Style",
        "(FixedCols=1)(FixedRows=1)",
        "#GI_Sheet_FBitsR_BasicCell",
        "{($Basic)(PopupMenu=GI_PMenu_NoItem)}",
        "#GI_Sheet_FBitsR_Cells",
        "",
        labels,
        "",
        bits,
        "",
        "",
        "#",
        "#CellModel_iChI",
        "^-WH(Color=clGray)(Font=,,clWhite,,,fsBold,)",
        "#CellModel_eWh",
        "S<_WHB",
        "#CellModel_iQp",
        "(%CT_Null.CL_Misc_QuarterPillar)",
        "#CellModel_Basic",
        "<-(Color=clWindow)(Font=DEFAULT_CHARSET,,clWindowText,-17,,,)(PopupMenu=GI_PMenu_Edit)",
        "#GI_PMenu_NoItem_BasicCell",
        "{($Basic)}",
        "#GI_PMenu_NoItem_Body",
        "+No item\t{(%CT_PopupMenu.CL_PMenu_NoItem)}",
        "#",
        "#GI_PMenu_Edit_BasicCell",
        "{($Basic)(%CT_PopupMenu.)}",
        "#GI_PMenu_Edit_Body",
        "+Edit...\t{(%CT_PopupMenu.CL_PMenu_Edit:Enter)}",
        "#",
        "#End_Of_Ovl",
        ""};
}

cuiFBitsR::cuiFBitsR(const cmcCellCapsule& capsule, cmcGTex* store, uint32_t value, int firstLabel,
                     int lastLabel, int labelKind, int displayKind, const std::string& entryName)
    : cuiPopupForm(capsule, Kind::Popup, OnLeave::Commit),
      m_value(value),
      m_first(firstLabel),
      m_labelKind(labelKind),
      m_displayKind(displayKind)
{
    // A window of one bit at least; the value has room for 25.
    m_last = std::clamp(lastLabel, firstLabel, firstLabel + kMaxBits - 1);
    // Example: labels 0 to 7 give 8 bits; a last label below the first gives 1 bit.
    m_bits = m_last - m_first + 1;

    QWidget* window = Window();
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bevel = new QFrame(window);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(2);
    outer->addWidget(bevel);
    auto* inside = new QVBoxLayout(bevel);
    inside->setContentsMargins(2, 2, 2, 2);
    inside->setSpacing(0);
    auto* sheetPanel = new QWidget(bevel);
    sheetPanel->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(sheetPanel);
    auto* bottom = new QWidget(bevel);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    // Button captions come from the given store, else from the global one, else from plain
    // English.
    cmcGTex* texts = store ? store : g_GTex;
    m_ok = new QPushButton(
        plat::ToQt(texts ? texts->GetLine("GI_AppInd_Button_OkCancel", 0) : "OK"), bottom);
    m_cancel = new QPushButton(
        plat::ToQt(texts ? texts->GetLine("GI_AppInd_Button_OkCancel", 1) : "Cancel"), bottom);
    m_ok->setDefault(true);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    inside->addWidget(bottom);
    QObject::connect(m_ok, &QPushButton::clicked, this, [this] { Commit(); });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] { Cancel(); });

    cmcGTex* sheetStore = store;
    std::string sheetName = entryName;
    // Without an entry name or a store the form uses its own lines. m_linePtrs points into
    // m_lines, so neither may change while m_ownStore reads them, and the null entry ends the
    // list.
    if (entryName.empty() || !store) {
        m_lines = OwnLines(m_first, m_last, m_labelKind);
        for (const std::string& l : m_lines)
            m_linePtrs.push_back(l.c_str());
        m_linePtrs.push_back(nullptr);
        m_ownStore.UseLines(m_linePtrs.data());
        sheetStore = &m_ownStore;
        sheetName = "GI_Sheet_FBitsR";
    }
    // The window's own rules answer; the host and the pause are the opening sheet's.
    cuiSheetLinks links = capsule.sheet ? capsule.sheet->Links() : cuiSheetLinks{};
    links.rules = &cuiFBitsR::Rules;
    links.rulesContext = this;
    m_sheet = std::make_unique<cuiSheet>(sheetPanel, &Stored(), Flex0, 0, sheetStore, sheetName,
                                         capsule.images, links);
    m_sheet->Show();
    // Blocks of its cells copy to and paste from spreadsheets with the usual keys.
    cuiSheetClipboard::AddActions(Window(), [this] { return m_sheet.get(); });

    cuiGrid* grid = m_sheet->Grid();
    grid->SetScrollBars(false);
    // Both buttons plus the 5-pixel margins on each side and the 8-pixel spacing between them, so
    // the panel is never narrower than the button row.
    const int buttonsWidth = m_ok->sizeHint().width() + m_cancel->sizeHint().width() + 2 * 5 + 8;
    sheetPanel->setFixedSize(std::max(m_sheet->NeededWidth(), buttonsWidth),
                             m_sheet->NeededHeight());
    window->adjustSize();
    m_sheet->ScrollHome();
    // The cursor starts on the first bit, whatever the sheet chose.
    for (int r = 0; r < m_sheet->RowCount(); ++r)
        for (int c = 0; c < m_sheet->ColCount(); ++c)
            if (m_sheet->CellAt(c, r).id == CL_FBits && m_sheet->CellAt(c, r).index == 1 &&
                (grid->Col() != c || grid->Row() != r) &&
                m_sheet->CellAt(grid->Col(), grid->Row()).id != CL_FBits)
                m_sheet->MoveQuiet(c, r);
    // OK starts disabled when the opening value already has too many bits set.
    UpdateOk();
    PlaceNextToCell();
    ShowForm();
    grid->setFocus();
}

cuiFBitsR::~cuiFBitsR()
{
    // The sheet is destroyed first, while the stores and lines it reads still exist; the members
    // themselves are destroyed only after this body, in reverse declaration order.
    m_sheet.reset();
}

int cuiFBitsR::SetCount() const
{
    // Only the bits the window shows are counted. With 5 bits the mask covers bits 25 to 21, so
    // set bits outside the window never make TooMany true.
    uint32_t mask = 0;
    for (int j = 1; j <= m_bits; ++j)
        mask |= BitOf(j);
    return std::popcount(m_value & mask);
}

bool cuiFBitsR::TooMany() const
{
    // The cap applies to sentence labels (kind 5) only.
    return m_labelKind == 5 && SetCount() > kMaxSetForSentences;
}

void cuiFBitsR::UpdateOk()
{
    if (m_ok)
        m_ok->setEnabled(!TooMany());
}

void cuiFBitsR::DoCommit()
{
    // The value OK refuses is not stored by any other way out either.
    if (TooMany())
        return;
    // The answer is the whole value in decimal, including any bits outside the window, which the
    // form never changes.
    AnswerChoice(txt::Format("%u", m_value));
}

bool cuiFBitsR::OnEnter()
{
    // Enter is reported as handled even when the value is refused.
    if (!TooMany())
        Commit();
    return true;
}

int cuiFBitsR::Rules(void* self, cmcCellCapsule* capsule, int mode)
{
    // Trampoline for the sheet's rules hook; self is the form, set as rulesContext in the
    // constructor.
    return static_cast<cuiFBitsR*>(self)->Run(capsule, mode);
}

int cuiFBitsR::Run(cmcCellCapsule* capsule, int mode)
{
    cmcCellCapsule& cap = *capsule;
    // A capsule without a cell gets no answer.
    if (!cap.cell)
        return 0;
    if (cap.cell->id != CL_FBits) {
        // Labels and spacers show what the cell rules give them.
        void* context = nullptr;
        // Labels and spacers go to the opening sheet's rules in mode 0, so a key on them never
        // reaches those rules as a user event.
        if (const cmcCellRulesFn rules = OwnerRules(&context))
            return rules(context, capsule, 0);
        return 0;
    }
    const int j = cap.cell->index;
    cap.text.clear();
    // Bit cells beyond the window stay empty.
    if (j < 1 || j > m_bits)
        return 0;
    const uint32_t bit = BitOf(j);
    bool toggled = false;
    if (mode == 1 &&
        (cap.key == cmcCellCapsule::kKeySpace || cap.key == cmcCellCapsule::kKeyDoubleClick)) {
        // Only Space or a double click toggles a bit. Enter commits through OnEnter and leaves the
        // bit as it is.
        m_value ^= bit;
        toggled = true;
    } else if (mode == 1 && cap.key == cmcCellCapsule::kKeyEnter) {
        OnEnter();
    }
    // Every key that reaches a bit cell is cleared here, including the ones the cell does not use.
    cap.key = 0;
    // A set bit is drawn only when there is a canvas: display kind 1 paints a check mark, and any
    // other kind shows o as text.
    if ((m_value & bit) && cap.canvas) {
        if (m_displayKind == 1)
            DrawCheck(cap);
        else
            cap.text = "o";
    }
    // While the cap is exceeded, every bit cell is flagged, set or not.
    if (TooMany())
        cap.flags |= cmcCellCapsule::kFlagError;
    if (mode == 1)
        cap.Repaint(cmcCellCapsule::kRepaintSame);
    if (toggled) {
        // A toggle can change the cap state for all bits, so the OK button and the whole sheet are
        // refreshed, not just this cell.
        UpdateOk();
        // Every bit cell shows the error mark of label kind 5 again.
        if (g_EvMan)
            g_EvMan->Post(ev::kRedrawAll);
    }
    return 0;
}

void cuiFBitsR::DrawCheck(cmcCellCapsule& cap) const
{
    if (!cap.rect)
        return;
    const cmcRect& r = *cap.rect;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // The mark takes 70 percent of the shorter side and is centred. For example, a 20 by 16 cell
    // gives a side of 11.2, placed 4.4 from the left and 2.4 from the top.
    const double side = 0.7 * std::min(w, h);
    const double x0 = r.left + (w - side) / 2;
    const double y0 = r.top + (h - side) / 2;
    // The six corners of a check mark in a unit square, with y growing downward: the left arm runs
    // down to (0.4, 1), the right arm runs up to (1, 0.15), and the outline closes back along the
    // inner edge.
    static const double kPoints[6][2] = {{0, 0.4},  {0, 0.6},  {0.4, 1},
                                         {1, 0.35}, {1, 0.15}, {0.4, 0.7}};
    cmcCanvas::Point points[6];
    for (int i = 0; i < 6; ++i) {
        points[i].x = static_cast<int32_t>(x0 + kPoints[i][0] * side);
        points[i].y = static_cast<int32_t>(y0 + kPoints[i][1] * side);
    }
    cmcCanvas& canvas = *cap.canvas;
    // Brush and pen are saved and restored, so the mark is filled and outlined in the font colour
    // and the canvas keeps the colours the cell's drawing had set.
    const cmcColor brush = canvas.BrushColor();
    const cmcColor pen = canvas.PenColor();
    canvas.SetBrushColor(canvas.FontColor());
    canvas.SetPenColor(canvas.FontColor());
    canvas.Polygon(points, 6);
    canvas.SetBrushColor(brush);
    canvas.SetPenColor(pen);
}
