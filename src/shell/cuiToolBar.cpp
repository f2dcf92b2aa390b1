/*
 * Builds a Qt tool bar from overlay text lines and keeps its buttons in step with the cell rules.
 * The constructor creates and docks the bar and subscribes to the event manager. Build parses a
 * template cell and then one cell per body line. It keeps each cell in m_cells and stores the
 * cell's address in its action's data, so CellOf can find it again. A click runs the command rules
 * on that cell and then calls Refresh, which runs the rules on every button's cell and copies
 * their flags and icon back to the action. The refresh-tool-bar event calls Refresh too.
 */
#include "shell/cuiToolBar.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include "cells/cmcCellCapsule.h"
#include "common/cmcEvMan.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"

cuiToolBar::cuiToolBar(QMainWindow* owner, cmcGTex& gtex, const std::string& entry,
                       const QList<QIcon>& images, cuiRunRules rules)
    : m_owner(owner), m_gtex(gtex), m_entry(entry), m_images(images), m_rules(std::move(rules))
{
    m_bar = new QToolBar(owner);
    m_bar->setObjectName(QStringLiteral("MainToolBar"));
    m_bar->setIconSize(QSize(16, 16));
    m_bar->setMovable(true);
    m_bar->setFloatable(true);
    owner->addToolBar(Qt::TopToolBarArea, m_bar);
    // The event manager keeps this pointer as the context of OnEvent; the destructor's Unsubscribe
    // must pair with this call.
    if (g_EvMan)
        g_EvMan->Subscribe(&cuiToolBar::OnEvent, this);
}

cuiToolBar::~cuiToolBar()
{
    if (g_EvMan)
        g_EvMan->Unsubscribe(&cuiToolBar::OnEvent, this);
}

cmcCellObj* cuiToolBar::CellOf(QAction* action)
{
    // The address is valid only while the cell is still in m_cells, that is, until the next Build
    // clears it.
    return action ? reinterpret_cast<cmcCellObj*>(action->data().value<quintptr>()) : nullptr;
}

void cuiToolBar::Build()
{
    m_bar->clear();
    m_buttons.clear();
    m_cells.clear();
    m_template = cmcCellObj();
    m_template.ParseCell(m_gtex.GetLine(m_entry + "_BasicCell", 0), nullptr, nullptr);
    for (int n = 0;; ++n) {
        const std::string line = m_gtex.GetLine(m_entry + "_Body", n);
        // The body ends at the first line that starts with '#'. An empty line does not end it and
        // is parsed as a cell.
        if (!line.empty() && line[0] == '#')
            break;
        auto cell = std::make_unique<cmcCellObj>();
        cell->ParseCell(line, &m_template, nullptr);
        const std::string text = cell->Text();
        if (text == "-" || text == "/") {
            // Qt lays a tool bar out in one row; a line break becomes a separator too.
            m_bar->addSeparator();
            m_cells.push_back(std::move(cell));
            continue;
        }
        // An image index outside the list gives the button an empty icon.
        QIcon icon = cell->imageIndex >= 0 && cell->imageIndex < m_images.size()
                         ? m_images.at(cell->imageIndex)
                         : QIcon();
        QAction* a = m_bar->addAction(icon, plat::ToQt(text));
        a->setToolTip(plat::ToQt(text));
        a->setData(QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(cell.get())));
        cmcCellObj* c = cell.get();
        QObject::connect(a, &QAction::triggered, [this, c] {
            RunCommandCell(m_rules, c);
            Refresh();
        });
        m_buttons.push_back(a);
        m_cells.push_back(std::move(cell));
    }
}

void cuiToolBar::Refresh()
{
    // Without rules, each button keeps the state it has.
    if (!m_rules)
        return;
    for (QAction* a : m_buttons) {
        cmcCellObj* c = CellOf(a);
        // Flags 0 to 3 are cleared first, so each refresh shows only the rules' answer and nothing
        // left from the previous refresh.
        for (int f = 0; f <= 3; ++f)
            c->SetUserFlag(f, false);
        cmcCellCapsule capsule;
        capsule.cell = c;
        m_rules(capsule, 0);
        const bool checked = c->UserFlag(cmcCellObj::kFlagChecked);
        // An action is checkable only while it is checked, so an unchecked button draws as a plain
        // push button.
        a->setCheckable(checked);
        a->setChecked(checked);
        a->setEnabled(!c->UserFlag(cmcCellObj::kFlagDisabled));
        if (c->imageIndex >= 0 && c->imageIndex < m_images.size())
            a->setIcon(m_images.at(c->imageIndex));
    }
}

void cuiToolBar::OnEvent(void* context, const cmcEvent& event)
{
    if (event.id == ev::kRefreshToolBar)
        static_cast<cuiToolBar*>(context)->Refresh();
}
