/*
 * Edits a segment-display text in a popup form with three parts: a line field in the edited cell's
 * font, a live segment preview of the text, and a sheet of character cells above OK and Cancel
 * buttons. On each change, the field text is filtered down to single code-page bytes and converted
 * from its escaped form into stored bytes in m_bytes. The preview repaints from those bytes at the
 * fixed length. The character sheet's cells are answered by Rules and Run, which draw each
 * character with the segment font and insert it into the field. Committing answers the field's
 * escaped text.
 */
#include "sheets/cuiFSegText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "cells/Segchar.h"
#include "cells/SegmentText.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "sheets/QtCellFont.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiPainterCanvas.h"
#include "sheets/cuiSheet.h"
#include "sheets/cuiSheetClipboard.h"

namespace {

// The segment drawing of the text being edited.
class SegPreview : public QWidget {
public:
    // Holds the form only to read its bytes, length and user characters when it paints; it never
    // changes them.
    explicit SegPreview(cuiFSegText* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        p.setPen(Qt::black);
        p.drawRect(0, 0, width() - 1, height() - 1);
        cuiPainterCanvas canvas(&p, palette());
        canvas.SetFontColor(clWindowText);
        // Leaves the black border drawn above uncovered by the segment drawing.
        const cmcRect r{1, 2, width() - 2, height() - 2};
        const std::string& bytes = m_owner->StoredBytes();
        // Always n positions, whatever the length of the typed text.
        std::string shown = bytes.substr(0, static_cast<size_t>(std::max(m_owner->Length(), 0)));
        DrawSegmentText(canvas, r, reinterpret_cast<const uint8_t*>(shown.c_str()),
                        m_owner->Length(), cuiFSegText::kPerRow, 1, m_owner->UserChars(),
                        Segchar::FromOverlay());
    }

private:
    cuiFSegText* m_owner;
};

// The field's first text: the whole current text, or a typed character as it was typed
// (a typed "%" starts an escape, a typed "." a lone point).
std::string InitialField(const std::string& stored, bool selectAll)
{
    // Only a single character given without select-all counts as typed. Every other case shows the
    // whole text in escaped form. For example, "%" with selectAll false returns "%" so that typing
    // continues the escape.
    if (!selectAll && stored.size() == 1) {
        const auto c = static_cast<unsigned char>(stored[0]);
        // Byte 0xA0 is tested first because it lies outside the printable range below and would
        // otherwise be escaped.
        if (c == 0xA0)
            return ".";
        if (c >= 32 && c <= 126)
            return stored;
    }
    return SegStoredToEscaped(stored);
}

}  // namespace

// A null store falls back to g_GTex and a negative length becomes 0. Unlike the drop-down list,
// leaving this form commits rather than cancels.
cuiFSegText::cuiFSegText(const cmcCellCapsule& capsule, cmcGTex* store,
                         const std::string& storedBytes, bool selectAll, int length,
                         const uint8_t* userChars)
    : cuiPopupForm(capsule, Kind::Popup, OnLeave::Commit),
      m_store(store ? store : g_GTex),
      m_length(length < 0 ? 0 : length)
{
    // m_userChars is copied only when a table is given; otherwise it keeps the value it was
    // initialised with.
    if (userChars)
        std::memcpy(m_userChars, userChars, sizeof m_userChars);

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

    // The text field, in the edited cell's font.
    m_field = new QLineEdit(bevel);
    m_field->setMaxLength(kMaxChars);
    // The edited cell's font (its base definition's when it has none), else the grid's.
    const QFont fallback = Owner() ? Owner()->font() : m_field->font();
    const cmcFont* cellFont = capsule.cell ? capsule.cell->EffectiveFont() : nullptr;
    m_field->setFont(cellFont ? ToQFont(*cellFont, fallback) : fallback);
    // The field is 1.5 font lines tall. For a 16 px line, fieldHeight is 24 and the field is fixed
    // at 28.
    const int fieldHeight = QFontMetrics(m_field->font()).height() * 3 / 2;
    m_field->setFixedHeight(fieldHeight + 4);
    inside->addWidget(m_field);

    auto* previewPanel = new QWidget(bevel);
    auto* pl = new QVBoxLayout(previewPanel);
    pl->setContentsMargins(5, 5, 5, 5);
    m_preview = new SegPreview(this, previewPanel);
    pl->addWidget(m_preview);
    // The preview panel is as tall as the field plus 2, with 10 more for the panel's 5 px top and
    // bottom margins. With a 16 px line that is 24 + 4 + 2 + 10 = 40.
    previewPanel->setFixedHeight(fieldHeight + 4 + 2 + 10);
    inside->addWidget(previewPanel);

    auto* sheetPanel = new QWidget(bevel);
    inside->addWidget(sheetPanel, 1);

    auto* bottom = new QWidget(bevel);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_ok = new QPushButton(plat::ToQt(m_store->GetLine("GI_AppInd_Button_OkCancel", 0)), bottom);
    m_cancel =
        new QPushButton(plat::ToQt(m_store->GetLine("GI_AppInd_Button_OkCancel", 1)), bottom);
    m_ok->setDefault(true);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    inside->addWidget(bottom);
    QObject::connect(m_ok, &QPushButton::clicked, this, [this] { Commit(); });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] { Cancel(); });

    // The text is set before textChanged is connected, so OnTextChanged is called by hand once to
    // fill m_bytes and the preview from the initial text.
    m_field->setText(plat::ToQt(InitialField(storedBytes, selectAll)));
    OnTextChanged();
    QObject::connect(m_field, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
    // With select-all, typing replaces the whole text; otherwise the cursor goes to the end so
    // that a typed first character is continued.
    if (selectAll)
        m_field->selectAll();
    else
        m_field->end(false);

    // The window's own rules answer; the host and the pause are the opening sheet's.
    cuiSheetLinks links = capsule.sheet ? capsule.sheet->Links() : cuiSheetLinks{};
    // Every cell of the character sheet is answered by Run on this form, through the static
    // trampoline and this pointer.
    links.rules = &cuiFSegText::Rules;
    links.rulesContext = this;
    m_sheet = std::make_unique<cuiSheet>(sheetPanel, &Stored(), Flex0, 0, m_store,
                                         "GI_Sheet_Sel_Text", capsule.images, links);
    m_sheet->Show();
    // Blocks of its cells copy to and paste from spreadsheets with the usual keys.
    cuiSheetClipboard::AddActions(Window(), [this] { return m_sheet.get(); });
    cuiGrid* grid = m_sheet->Grid();
    grid->SetScrollBars(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int w = m_sheet->NeededWidth();
    const int h = m_sheet->NeededHeight();
    // The panel shows 5/8 of the sheet's needed height, for example 250 of 400 px. The always-on
    // vertical scroll bar reaches the rest.
    sheetPanel->setFixedSize(w, h * 5 / 8);
    // The window is fitted only after all fixed sizes are set. It is then scrolled, placed, shown
    // and focused in that order.
    window->adjustSize();
    m_sheet->ScrollHome();
    PlaceNextToCell();
    ShowForm();
    m_field->setFocus();
    window->activateWindow();
}

cuiFSegText::~cuiFSegText()
{
    // The sheet keeps this form as its rules context and points at Stored(). Resetting it here
    // destroys it before any other member or the base part.
    m_sheet.reset();
}

std::string cuiFSegText::FieldText() const
{
    std::string bytes;
    // Text that does not convert to code-page bytes yields an empty string.
    if (!plat::FromQt(m_field->text(), bytes))
        return std::string();
    return bytes;
}

void cuiFSegText::OnTextChanged()
{
    // setText below fires textChanged again; the flag makes that nested call return at once.
    if (m_filtering)
        return;
    // Line breaks become spaces; a character that is not one byte of the code page is
    // refused, so that what is stored is what the field shows.
    const QString text = m_field->text();
    QString kept;
    bool changed = false;
    // Each code point is checked on its own. For example, "a\tb" becomes "a b", and a character
    // that needs two bytes or none is dropped.
    for (const uint ch : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1);
        if (ch == '\n' || ch == '\r' || ch == '\t') {
            kept += QLatin1Char(' ');
            changed = true;
            continue;
        }
        std::string b;
        if (!plat::FromQt(one, b) || b.size() != 1) {
            changed = true;
            continue;
        }
        kept += one;
    }
    if (changed) {
        // The cursor position is capped at the new, possibly shorter text length.
        const int pos = std::min(m_field->cursorPosition(), static_cast<int>(kept.size()));
        m_filtering = true;
        m_field->setText(kept);
        m_field->setCursorPosition(pos);
        m_filtering = false;
    }
    // The stored bytes are always rebuilt from the full escaped text, even when nothing was
    // filtered.
    m_bytes = SegEscapedToStored(FieldText());
    if (m_preview)
        m_preview->update();
}

void cuiFSegText::Insert(const std::string& bytes, bool focus)
{
    // QLineEdit::insert replaces any selection at the cursor and fires textChanged, so m_bytes and
    // the preview follow.
    m_field->insert(plat::ToQt(bytes));
    if (focus)
        m_field->setFocus();
}

void cuiFSegText::DoCommit()
{
    // The escaped field text is answered, not the converted bytes in m_bytes.
    AnswerChoice(FieldText());
}

bool cuiFSegText::OnEnter()
{
    Commit();
    return true;
}

int cuiFSegText::Rules(void* self, cmcCellCapsule* capsule, int mode)
{
    // self is the rulesContext set in the constructor.
    return static_cast<cuiFSegText*>(self)->Run(capsule, mode);
}

int cuiFSegText::Run(cmcCellCapsule* capsule, int mode)
{
    cmcCellCapsule& cap = *capsule;
    if (!cap.cell)
        return 0;
    // Cells other than the character cells are passed to the owner's rules with mode 0. This
    // happens only when those rules exist, the stored capsule has a cell, and the cell id differs
    // from that cell's id; every other case returns 0.
    if (cap.cell->id != Flex0) {
        void* context = nullptr;
        const cmcCellRulesFn rules = OwnerRules(&context);
        if (rules && Stored().cell && cap.cell->id != Stored().cell->id)
            return rules(context, capsule, 0);
        return 0;
    }
    // The character code is the low byte of the cell index; for example, index 0x141 gives 0x41.
    const int code = cap.cell->index & 0xFF;
    if (mode == 1) {
        const int32_t key = cap.key;
        // Space inserts the cell's character and leaves the focus on the sheet; double-click
        // inserts it and moves the focus to the field.
        if (key == cmcCellCapsule::kKeySpace || key == cmcCellCapsule::kKeyDoubleClick) {
            const std::string one(1, static_cast<char>(code));
            Insert(SegStoredToEscaped(one), key == cmcCellCapsule::kKeyDoubleClick);
        } else if (key == cmcCellCapsule::kKeyEnter) {
            Commit();
        } else if (key == cmcCellCapsule::kKeyBackspace || key == 27) {
            m_field->setFocus();
        } else if (key > 32 && key <= 255) {
            // A key typed on the sheet goes to the field as typed.
            Insert(std::string(1, static_cast<char>(key)), true);
        }
        // The key is zeroed after every mode-1 call, whether it was handled or not.
        cap.key = 0;
    }
    // The cell shows only its segment drawing, never text.
    cap.text.clear();
    if (cap.canvas && cap.rect) {
        // One character plus a terminating zero, drawn with a length of 1.
        const uint8_t one[2] = {static_cast<uint8_t>(code), 0};
        DrawSegmentText(*cap.canvas, *cap.rect, one, 1, kPerRow, 1, m_userChars,
                        Segchar::FromOverlay());
    }
    return 0;
}
