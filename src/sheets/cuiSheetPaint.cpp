// Painting a cell for the screen, the printer and the preview, with its fonts and marks.

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "sheets/QtCellFont.h"
#include "sheets/SheetText.h"
#include "sheets/cuiColors.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiImageList.h"
#include "sheets/cuiPainterCanvas.h"
#include "sheets/cuiSheet.h"

namespace {

// Weighted per-channel mean: (x*wa + y*wb + round) / div, where round is half of div for rounding
// to nearest.
cmcColor Avg(cmcColor a, cmcColor b, int wa, int wb, int round, int div)
{
    auto ch = [&](int x, int y) { return (x * wa + y * wb + round) / div; };
    return ColorRgb(ch(ColorRed(a), ColorRed(b)), ch(ColorGreen(a), ColorGreen(b)),
                    ch(ColorBlue(a), ColorBlue(b)));
}

}  // namespace

using sht::CellText;
using sht::SplitLines;

// ---------------------------------------------------------------------------------------
// Fonts

const cmcFont* cuiSheet::CellFont(const cmcCellObj& cell) const
{
    // A cell without its own font takes the basic cell's font, which may itself be null; null
    // means the base font.
    if (cell.font)
        return cell.font.get();
    return m_basicCell.font.get();
}

const QFontMetrics& cuiSheet::ScreenMetrics(const cmcFont* font)
{
    // Called first so the font is in the font cache before its metrics are.
    QtFont(font);
    // Base metrics are created lazily on first use.
    if (!font) {
        if (!m_baseMetrics)
            m_baseMetrics = std::make_unique<QFontMetrics>(m_baseFont);
        return *m_baseMetrics;
    }
    // Linear search by font value; each distinct font gets one metrics entry.
    for (auto& e : m_metricsCache)
        if (e.first == *font)
            return e.second;
    m_metricsCache.emplace_back(*font, QFontMetrics(QtFont(font)));
    return m_metricsCache.back().second;
}

const QFont& cuiSheet::QtFont(const cmcFont* font)
{
    if (!font)
        return m_baseFont;
    // Fonts are keyed by value, so equal fonts from different cells share one QFont.
    for (const auto& [k, v] : m_fontCache)
        if (k == *font)
            return v;
    m_fontCache.emplace_back(*font, ToQFont(*font, m_baseFont));
    return m_fontCache.back().second;
}

// ---------------------------------------------------------------------------------------
// Painting

QColor cuiSheet::Sys(cmcColor c) const
{
    // Without a grid, system colours resolve against the application palette.
    return ToQColor(c, m_grid ? m_grid->palette() : QApplication::palette());
}

void cuiSheet::UpdateDerivedColors()
{
    const cmcColor text = FromQColor(Sys(clWindowText));
    const cmcColor window = FromQColor(Sys(clWindow));
    // The derived colours are recomputed only when the palette's text or window colour changes.
    if (text == m_seenText && window == m_seenWindow)
        return;
    m_seenText = text;
    m_seenWindow = window;
    // A quarter text, three quarters window. Example with black text on white: (0 + 765 + 2) / 4 =
    // 191 per channel.
    const cmcColor inactive = Avg(text, window, 1, 3, 2, 4);
    // One eighth text: (0 + 1785 + 4) / 8 = 223 for black on white, lighter than the inactive
    // selection.
    const cmcColor line = Avg(text, window, 1, 7, 4, 8);
    m_inactiveSel = ToQColor(inactive, QPalette());
    m_selLine = ToQColor(line, QPalette());
}

void cuiSheet::DrawCell(QPainter& p, int c, int r, const QRect& rect)
{
    // m_building keeps half-built sheets from being drawn.
    if (m_cells.empty() || m_building || c < 0 || r < 0 || c >= m_colCount || r >= m_rowCount)
        return;
    // Hidden columns and rows have zero size and are skipped.
    if (m_grid->ColWidth(c) < 1 || m_grid->RowHeight(r) < 1)
        return;
    const bool printing = m_printer != nullptr;
    const QPalette pal = m_grid->palette();
    cuiPainterCanvas canvas(&p, pal);
    const QBrush oldBrush = p.brush();
    UpdateDerivedColors();

    // R as left, top, right, bottom with right and bottom exclusive.
    const int rl = rect.left();
    const int rt = rect.top();
    const int rr = rect.left() + rect.width();
    const int rb = rect.top() + rect.height();

    const bool rightBorder =
        !(c + 1 < m_colCount && (CellAt(c + 1, r).layout & cmcCellObj::kLayoutJoinLeft));
    int srcCol = c;
    int textLeft = rl;
    // A joined cell draws from the first cell of its run. Example: rl = 150, column c-1 is 50 wide
    // and does not join, so srcCol = c-1 and the text starts at 100 and is clipped to this cell.
    if ((CellAt(c, r).layout & cmcCellObj::kLayoutJoinLeft) && c > 0) {
        int k = c - 1;
        int left = rl;
        for (; k >= 0; --k) {
            left -= m_grid->ColWidth(k);
            if (!(CellAt(k, r).layout & cmcCellObj::kLayoutJoinLeft))
                break;
        }
        textLeft = left;
        // If the run reaches past column 0, the cell draws its own content.
        if (k >= 0)
            srcCol = k;
    }
    const cmcCellObj& src = CellAt(srcCol, r);
    const clsSheetCellId& id = CellIdAt(c, r);
    const bool isCurrent = c == m_grid->Col() && r == m_grid->Row();
    bool selected = (id.rowSelectable && (id.selected || id.lineHighlighted)) || isCurrent;
    // The tail search runs only on the cursor's row.
    if (!selected && (src.marks & cmcCellObj::kMarkTogether) && r == m_grid->Row()) {
        // A tail shows the selection of the selectable cell it belongs to.
        int k = srcCol;
        while (k >= 0 && !(CellAt(k, r).marks & cmcCellObj::kMarkSelectable) &&
               (CellAt(k, r).marks & cmcCellObj::kMarkTogether))
            --k;
        if (k >= 0 && (CellAt(k, r).marks & cmcCellObj::kMarkSelectable)) {
            const clsSheetCellId& owner = CellIdAt(k, r);
            // The row is already the current one, so sharing the owner's column means the owner is
            // the current cell.
            selected = k == m_grid->Col() ||
                       (owner.rowSelectable && (owner.selected || owner.lineHighlighted));
        }
    }

    const bool plainColor = src.color == clWindow || src.color == clWhite;
    QColor bg;
    bool fill = true;
    bool onHighlight = false;
    bool onInactive = false;
    if (printing) {
        // Label cells print light with dark text: a dark fill costs toner and reads badly.
        bg = plainColor ? QColor(255, 255, 255) : QColor(232, 232, 232);
        fill = !plainColor;
    } else if (!selected || EditorVisible()) {
        // The select-line colour fills the current row outside the fixed columns, never in popup
        // lists.
        if (m_colorSelectLine && r == m_grid->Row() && srcCol >= m_grid->FixedCols() &&
            !m_popupMode)
            bg = m_selLine;
        else
            bg = canvas.ToQt(src.color);
    } else if (m_grid->hasFocus() || m_popupMode) {
        bg = Sys(clHighlight);
        onHighlight = true;
    } else {
        bg = m_inactiveSel;
        onInactive = true;
    }
    if (fill)
        p.fillRect(rect, bg);

    // Lines contrast with the fill: grey or black on plain cells, white or light grey on coloured
    // ones.
    const QColor lineColor = plainColor
                                 ? (printing ? QColor(0, 0, 0) : QColor(128, 128, 128))
                                 : (printing ? QColor(160, 160, 160) : QColor(255, 255, 255));
    if (src.layout & cmcCellObj::kLayoutBottomLine)
        p.fillRect(QRect(rl, rb - 1, rr - rl, 1), lineColor);
    if (rightBorder) {
        // Bar 1 is a full-height right line. Bar 2 covers the lower 30%: with a height of 20, top
        // is rt + 14 and the line is 6 px.
        if (src.MarkBar() == 1)
            p.fillRect(QRect(rr - 1, rt, 1, rb - rt), lineColor);
        else if (src.MarkBar() == 2) {
            const int top = rt + (rb - rt) * 7 / 10;
            p.fillRect(QRect(rr - 1, top, 1, rb - top), lineColor);
        }
    }

    const cmcFont* font = CellFont(src);
    const QFont& qf = QtFont(font);
    canvas.SetFontColor(font ? font->color : clWindowText);
    // Text on the active highlight uses the highlight text colour.
    if (selected && onHighlight)
        canvas.SetFontColor(clHightlightText);

    const cmcRect textRect{textLeft, rt, rr, rb};
    std::string text;
    int hAlign = src.HAlign();
    int vAlign = src.VAlign();
    if (src.id != kNoId) {
        m_drawCapsule.Reset();
        m_drawCapsule.context = m_context.get();
        // The sheet names itself: a bank sheet built for the printer or the preview shows
        // its own bank, not the one on screen.
        m_drawCapsule.sheet = this;
        // The rules may change the alignment of the cell they draw.
        auto& drawn = const_cast<cmcCellObj&>(src);
        m_drawCapsule.cell = &drawn;
        m_drawCapsule.canvas = &canvas;
        m_drawCapsule.rect = &textRect;
        m_drawCapsule.images = m_images;
        m_drawCapsule.flags = static_cast<uint8_t>((selected ? cmcCellCapsule::kFlagCurrent : 0) |
                                                   (printing ? cmcCellCapsule::kFlagPrinting : 0));
        // The rules fill the text and may set alignment, flags and the marker position, so the
        // alignment is read again afterwards.
        m_rules(m_rulesContext, &m_drawCapsule, 0);
        text = m_drawCapsule.text;
        hAlign = src.HAlign();
        vAlign = src.VAlign();
    } else {
        text = src.Text();
    }

    if (printing) {
        canvas.SetFontColor(clBlack);
    } else if (selected && onInactive) {
        const cmcColor fc = canvas.FontColor();
        const cmcColor fcRgb = FromQColor(canvas.ToQt(fc));
        const cmcColor inactive = FromQColor(m_inactiveSel);
        // Grey-like text colours would fade into the inactive selection, so they are switched to
        // the window colour.
        if (fc == clBtnFace || fc == clGrayText || fcRgb == inactive || fcRgb == clSilver ||
            fcRgb == FromQColor(Sys(clBtnFace)) || fcRgb == FromQColor(Sys(clGrayText)))
            canvas.SetFontColor(clWindow);
    }

    // Placement.
    p.setFont(qf);
    p.setPen(canvas.ToQt(canvas.FontColor()));
    // For the printer, metrics come from the device; screen metrics come from the cache.
    const QFontMetrics fm = printing ? QFontMetrics(qf, p.device()) : ScreenMetrics(font);
    const int s = m_scale;
    int penX = textRect.left;
    if (!text.empty()) {
        const std::vector<std::string> lines = SplitLines(text);
        const int lh = fm.height();
        const int h = lh * static_cast<int>(lines.size());
        const int tl = textRect.left;
        const int tt = textRect.top;
        const int tr = textRect.right;
        const int tb = textRect.bottom;
        // vAlign 1 centres, 2 aligns to the bottom and anything else to the top; s is the scale,
        // used as the margin.
        int y = vAlign == 1 ? tt + (tb + 1 - tt - h) / 2 : vAlign == 2 ? tb - h - s : tt + s;
        for (const std::string& l : lines) {
            const QString q = CellText(l);
            const int w = fm.horizontalAdvance(q);
            // Example: tl = 0, tr = 100, w = 40; centred gives (101-40)/2 = 30; right with s = 1
            // gives 101-40-4 = 57; left gives 4. The result is clamped to tl.
            int x = hAlign == 1   ? tl + (tr + 1 - tl - w) / 2
                    : hAlign == 2 ? tr + 1 - w - 4 * s
                                  : tl + 4 * s;
            x = std::max(x, tl);
            // Text too wide for the rectangle is clipped to it, and the marker then goes to the
            // right edge.
            if (tl + w + 1 < tr) {
                p.drawText(x, y + fm.ascent(), q);
                penX = x + w;
            } else {
                p.save();
                p.setClipRect(QRect(tl, tt, tr - tl, tb - tt), Qt::IntersectClip);
                p.drawText(x, y + fm.ascent(), q);
                p.restore();
                penX = tr;
            }
            y += lh;
        }
    }

    if (m_images && src.id != kNoId &&
        (m_drawCapsule.flags & (cmcCellCapsule::kFlagWarning | cmcCellCapsule::kFlagError))) {
        const bool error = (m_drawCapsule.flags & cmcCellCapsule::kFlagError) != 0;
        // The marker is an image on screen; for the printer it is half the row height, with an
        // eighth of that as margin.
        const int W = printing ? (rb - rt) / 2 : m_images->Width();
        const int H = W / 8;
        int code = m_drawCapsule.markPosition;
        // Position 0 is chosen by alignment: right-aligned text puts the marker on the left (1),
        // anything else on the right (3).
        if (code == 0)
            code = hAlign == 2 ? 1 : 3;
        int x;
        if (code == 1) {
            x = rl + H;
        } else {
            const int x0 = rr - W - 1;
            // Position 3 follows the text when the text ends before the right slot. Example: rr =
            // 200, W = 16, x0 = 183; penX = 120 gives x = 120.
            x = (code == 3 && penX < x0) ? penX : std::max(x0, rl);
        }
        DrawMarker(p, rect, error, x, printing);
        m_drawCapsule.flags &=
            static_cast<uint8_t>(~(cmcCellCapsule::kFlagWarning | cmcCellCapsule::kFlagError));
    }
    p.setBrush(oldBrush);

    // A tail next to the source mirrors its selection, so it is repainted whenever the source
    // paints.
    if (!printing && srcCol + 1 < m_colCount &&
        (CellAt(srcCol + 1, r).marks & cmcCellObj::kMarkTogether) && srcCol + 1 != c)
        m_grid->InvalidateCell(srcCol + 1, r);
}

void cuiSheet::DrawMarker(QPainter& p, const QRect& rect, bool error, int x, bool printing)
{
    const int rb = rect.top() + rect.height();
    if (!printing) {
        // Error uses image 9 and warning image 8, sitting 1 px above the cell bottom.
        m_images->Draw(p, x, rb - m_images->Height() - 1, error ? 9 : 8);
        return;
    }
    // Example: row height 32 gives W = 16, H = 2, J = 8, K = 15, with the shape's top at rb - 18.
    const int W = rect.height() / 2;
    const int H = W / 8;
    const int J = W / 2;
    const int K = W - 1;
    const int ox = x;
    const int oy = rb - W - H;
    auto pt = [&](int px, int py) { return QPoint(ox + px, oy + py); };
    p.save();
    if (error) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::black);
        // Twelve points outline a diagonal cross whose arms are about 2*H wide.
        const QPoint pts[] = {pt(H, 0),     pt(J, J - H), pt(K - H, 0), pt(K, H),
                              pt(J + H, J), pt(K, K - H), pt(K - H, K), pt(J, J + H),
                              pt(H, K),     pt(0, K - H), pt(J - H, J), pt(0, H)};
        p.drawPolygon(pts, 12);
    } else {
        p.setPen(QPen(Qt::black, W / 16 + 1));
        p.setBrush(Qt::white);
        // Warning: a white triangle with a tapered bar and a square dot below it.
        const QPoint tri[] = {pt(J, 0), pt(K, K), pt(0, K)};
        p.drawPolygon(tri, 3);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::black);
        const QPoint bar[] = {pt(J - H, W / 3), pt(J + H, W / 3), pt(J + W / 10, 2 * W / 3),
                              pt(J - W / 10, 2 * W / 3)};
        p.drawPolygon(bar, 4);
        const QPoint dot[] = {pt(J - W / 10, 3 * W / 4), pt(J + W / 10, 3 * W / 4),
                              pt(J + W / 10, 3 * W / 4 + W / 6), pt(J - W / 10, 3 * W / 4 + W / 6)};
        p.drawPolygon(dot, 4);
    }
    p.restore();
}

void cuiSheet::RepaintMatching(const cmcCellCapsule* reference, int selector)
{
    if (!reference || !reference->cell || !m_grid || m_cells.empty())
        return;
    const cmcCellObj& R = *reference->cell;
    // Only cells of the grid: the scan never reaches past its rows and columns.
    const int rows = std::min(m_rowCount, m_grid->TopRow() + m_grid->VisibleRowCount() + 1);
    const int cols = std::min(m_colCount, m_grid->LeftCol() + m_grid->VisibleColCount() + 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const cmcCellObj& C = CellAt(j, i);
            // RepaintMatches decides, by selector, how the reference identity and each cell
            // identity must agree.
            if (cmcCellCapsule::RepaintMatches(selector, R.category, R.id, R.index, C.category,
                                               C.id, C.index))
                m_grid->InvalidateCell(j, i);
        }
}

void cuiSheet::RepaintSelected()
{
    if (!m_grid || m_cells.empty())
        return;
    for (int r = 0; r < m_rowCount; ++r)
        for (int c = 0; c < m_colCount; ++c) {
            const clsSheetCellId& id = CellIdAt(c, r);
            // The current cell is included even when it is not marked selected.
            if (id.selected || id.lineHighlighted || (c == m_grid->Col() && r == m_grid->Row()))
                m_grid->InvalidateCell(c, r);
        }
}
