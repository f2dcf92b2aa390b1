/*
 * Builds and sizes the drop-down list popup. The constructors count live instances and build a
 * sheet in popup mode inside the popup window, either through a supplied factory or directly. The
 * window is sized to the sheet's needed size; when that is too large for the screen's work area,
 * scroll bars are forced on and the size is capped. The popup is then placed by the cell and shown
 * with the grid focused.
 */
#include "sheets/cuiFlector.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "common/cmcLiveCount.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

// Delegates with an empty factory, so Open builds a plain cuiSheet.
cuiFlector::cuiFlector(const cmcCellCapsule& capsule, int32_t listId, int32_t initialValue,
                       cmcGTex* store, const std::string& entryName)
    : cuiFlector(capsule, listId, initialValue, store, entryName, SheetFactory())
{
}

cuiFlector::cuiFlector(const cmcCellCapsule& capsule, int32_t listId, int32_t initialValue,
                       cmcGTex* store, const std::string& entryName, const SheetFactory& factory)
    : cuiPopupForm(capsule, Kind::Popup, OnLeave::Cancel),
      m_store(store),
      m_entryName(entryName),
      m_images(capsule.images)
{
    // Paired with Died in the destructor; LiveCount reads this tally.
    live::Born("cuiFlector");
    Open(capsule, listId, initialValue, factory);
}

cuiFlector::~cuiFlector()
{
    live::Died("cuiFlector");
    // The sheet is destroyed before the base part that owns Stored(), which the sheet points at.
    m_sheet.reset();
}

int cuiFlector::LiveCount()
{
    return live::Count("cuiFlector");
}

void cuiFlector::Open(const cmcCellCapsule& capsule, int32_t listId, int32_t initialValue,
                      const SheetFactory& factory)
{
    QWidget* window = Window();
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // A starting size so the layout has something to measure before the sheet reports its needs.
    window->resize(320, 240);

    // The list answers through the rules of the sheet it edits.
    const cuiSheetLinks links = capsule.sheet ? capsule.sheet->Links() : cuiSheetLinks{};
    // The list's context is the stored copy, whose rectangle outlives the opener's request.
    if (factory)
        m_sheet =
            factory(window, Stored(), listId, initialValue, m_store, m_entryName, m_images, links);
    else
        m_sheet = std::make_unique<cuiSheet>(window, &Stored(), listId, initialValue, m_store,
                                             m_entryName, m_images, links);
    m_sheet->SetPopupMode(true);
    m_sheet->Show();

    cuiGrid* grid = m_sheet->Grid();
    // Uses the owner's screen, else the primary screen, else a 1024x768 area.
    const QScreen* screen = Owner() ? Owner()->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The sheet is measured first without scroll bars. If it does not fit, it is measured again
    // with both bars on, since they take room, and then capped. For example, a needed width of
    // 1500 on a 1280 work area becomes 1280.
    grid->SetScrollBars(false);
    layout->activate();
    int w = m_sheet->NeededWidth();
    int h = m_sheet->NeededHeight();
    if (w > work.width() || h > work.height()) {
        grid->SetScrollBars(true);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        layout->activate();
        w = std::min(m_sheet->NeededWidth(), work.width());
        h = std::min(m_sheet->NeededHeight(), work.height());
    }
    window->resize(w, h);
    layout->activate();
    // The sheet is scrolled home before placement so that the current value's cell is shown once
    // the window is visible.
    m_sheet->ScrollHome();
    PlaceNextToCell();
    ShowForm();
    grid->setFocus();
}
