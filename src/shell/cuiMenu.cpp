/*
 * Builds a Qt menu tree from outline text read through cmcGTex, with one cmcCellObj per action
 * that m_cells owns and the action's data points to. A click runs the rules with the Enter key in
 * mode 1, or goes to a sheet's menu builder for items that builder appended. Before any sub-menu
 * shows, Refresh runs the rules in mode 0 on every action and applies the flags they set. Events
 * append and clear a sheet's items under a given action, and Build must run again after SetSource
 * before a new source appears.
 */
#include "shell/cuiMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <functional>

#include "cells/cmcCellCapsule.h"
#include "common/cmcEvMan.h"
#include "overlay/Outline.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiSheetMenu.h"

namespace {
// Flags 0 up to this one are cleared before each refresh, so a flag the rules set earlier never
// carries over.
constexpr int kTextReplaced = 3;  // user flag the rules set when they give a new caption
}

// Does nothing without a cell or rules. Otherwise it wraps the cell with the Enter key and calls
// the rules in mode 1, where RefreshAction uses mode 0.
void RunCommandCell(const cuiRunRules& rules, cmcCellObj* cell)
{
    if (!cell || !rules)
        return;
    cmcCellCapsule capsule;
    capsule.cell = cell;
    capsule.key = cmcCellCapsule::kKeyEnter;
    rules(capsule, 1);
}

// The subscription lasts for the object's life, and the destructor removes the same function and
// pointer pair.
cuiMenu::cuiMenu(QWidget* root, cmcGTex& gtex, const std::string& entry, const QList<QIcon>& images,
                 cuiRunRules rules)
    : m_root(root), m_gtex(&gtex), m_entry(entry), m_images(images), m_rules(std::move(rules))
{
    if (g_EvMan)
        g_EvMan->Subscribe(&cuiMenu::OnEvent, this);
}

cuiMenu::~cuiMenu()
{
    if (g_EvMan)
        g_EvMan->Unsubscribe(&cuiMenu::OnEvent, this);
}

// Only records the source; the actions stay as they are until Build runs.
void cuiMenu::SetSource(cmcGTex& gtex, const std::string& entry)
{
    m_gtex = &gtex;
    m_entry = entry;
}

// Reads back the pointer AddItem stored. An action whose data ClearAppended emptied gives null,
// and the pointer is valid only while its cell is still in m_cells.
cmcCellObj* cuiMenu::CellOf(QAction* action)
{
    return action ? reinterpret_cast<cmcCellObj*>(action->data().value<quintptr>()) : nullptr;
}

void cuiMenu::Build()
{
    if (!m_root)
        return;
    // The sub-menus go with their items, and the appended actions with them. Actions that
    // belong to others (the edit history's entries) are only taken out of the menus.
    m_appended.clear();
    m_contextOwner = nullptr;
    m_context = nullptr;
    for (QAction* a : m_root->actions()) {
        m_root->removeAction(a);
        if (QMenu* sub = a->menu())
            sub->deleteLater();
        a->deleteLater();
    }
    m_cells.clear();
    // The template is reset before parsing, so defaults from the previous source do not leak into
    // the new items.
    m_template = cmcCellObj();
    m_template.ParseCell(m_gtex->GetLine(m_entry + "_BasicCell", 0), nullptr, nullptr);
    AddItems(nullptr, m_entry + "_Body");
}

void cuiMenu::AddItems(QAction* parent, const std::string& key, cuiSheetMenu* builder)
{
    // BuildOutlineLevel reports how many lines it consumed. The max with 1 keeps a zero or
    // negative count from looping forever on the same line.
    const std::vector<OutlineLine> lines = ReadOutline(*m_gtex, key);
    std::function<QAction*(QAction*, const OutlineLine&)> create =
        [this, builder](QAction* p, const OutlineLine& line) { return AddItem(p, line, builder); };
    size_t at = 0;
    while (at < lines.size())
        at += static_cast<size_t>(std::max(1, BuildOutlineLevel(lines, at, parent, create)));
}

// Parses the line against the template and creates the parent's sub-menu on first use. A "-" line
// becomes a separator only under a parent; at top level it is an action captioned "-". Every
// action, separators included, gets its cell pointer.
QAction* cuiMenu::AddItem(QAction* parent, const OutlineLine& line, cuiSheetMenu* builder)
{
    auto cell = std::make_unique<cmcCellObj>();
    cell->ParseCell(line.definition, &m_template, nullptr);
    const std::string text = cell->Text();
    QWidget* owner = m_root;
    if (parent) {
        // The sub-menu is created only when missing, so each one connects its refresh-on-show
        // once.
        if (!parent->menu()) {
            auto* sub = new QMenu(m_root);
            QObject::connect(sub, &QMenu::aboutToShow, [this] { Refresh(); });
            parent->setMenu(sub);
        }
        owner = parent->menu();
    }
    QAction* a = nullptr;
    if (text == "-" && parent) {
        a = static_cast<QMenu*>(owner)->addSeparator();
    } else {
        a = new QAction(plat::ToQt(text), owner);
        if (cell->altText && !cell->altText->empty()) {
            // A sheet's commands show their key in the Edit menu, but the key stays the
            // sheet's: as a menu shortcut it would act wherever the focus is.
            if (builder)
                a->setText(
                    plat::ToQt(text) + QLatin1Char('\t') +
                    QKeySequence(plat::ToQt(*cell->altText)).toString(QKeySequence::NativeText));
            else
                a->setShortcut(QKeySequence(plat::ToQt(*cell->altText)));
        }
        // An image index outside the list leaves the action without an icon.
        if (cell->imageIndex >= 0 && cell->imageIndex < m_images.size())
            a->setIcon(m_images.at(cell->imageIndex));
        owner->addAction(a);
        QObject::connect(a, &QAction::triggered, [this, a] { Clicked(a); });
    }
    // The address is taken before the move into m_cells; moving the unique_ptr keeps the cell
    // where it is.
    a->setData(QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(cell.get())));
    m_cells.push_back(std::move(cell));
    return a;
}

// Removes the cell with this address; a null or unknown pointer removes nothing.
void cuiMenu::FreeCell(const cmcCellObj* cell)
{
    m_cells.remove_if([cell](const std::unique_ptr<cmcCellObj>& p) { return p.get() == cell; });
}

// Splits m_appended into the entries kept, in order, and the actions appended under item. Each of
// those actions leaves item's menu, its own sub-menu's cells and its own cell are freed, and it is
// deleted later. The cached context is dropped as well.
void cuiMenu::ClearAppended(QAction* item)
{
    std::vector<Appended> keep;
    std::vector<QAction*> gone;
    for (const Appended& ap : m_appended) {
        if (ap.item == item)
            gone.push_back(ap.action);
        else
            keep.push_back(ap);
    }
    m_appended = std::move(keep);
    for (QAction* a : gone) {
        if (item->menu())
            item->menu()->removeAction(a);
        // Later, not now: the action may be the one whose click is running.
        if (QMenu* sub = a->menu()) {
            for (QAction* inner : sub->actions())
                FreeCell(CellOf(inner));
            sub->deleteLater();
        }
        FreeCell(CellOf(a));
        // With the data cleared, any refresh or click that reaches the action before its deletion
        // finds no cell.
        a->setData(QVariant());
        a->deleteLater();
    }
    m_contextOwner = nullptr;
    m_context = nullptr;
}

// Caches the answer for one owner. The payload is taken only when it is exactly pointer-sized, so
// any other answer leaves null. Without an event manager the owner is still cached, and the next
// call also returns null.
cmcCellCapsule* cuiMenu::SheetContext(QWidget* owner)
{
    if (owner == m_contextOwner)
        return m_context;
    m_contextOwner = owner;
    m_context = nullptr;
    if (!g_EvMan)
        return nullptr;
    const cmcEvAnswer* answer =
        g_EvMan->Query(ev::kQueryPopupCell, reinterpret_cast<intptr_t>(owner));
    if (answer && answer->PayloadLength() == static_cast<int32_t>(sizeof m_context))
        std::memcpy(&m_context, answer->Payload(), sizeof m_context);
    return m_context;
}

// Depth first: each action comes before the actions of its own sub-menu.
QList<QAction*> cuiMenu::Actions() const
{
    QList<QAction*> out;
    std::function<void(QWidget*)> walk = [&](QWidget* w) {
        for (QAction* a : w->actions()) {
            out.push_back(a);
            if (a->menu())
                walk(a->menu());
        }
    };
    if (m_root)
        walk(m_root);
    return out;
}

// The first match in Actions order wins; separators carry cells too, so they can match.
QAction* cuiMenu::FindById(int32_t id) const
{
    for (QAction* a : Actions())
        if (cmcCellObj* c = CellOf(a); c && c->id == id)
            return a;
    return nullptr;
}

// Clears the flags, asks the rules in mode 0, and applies checked, hidden and disabled. The
// caption changes only when the rules set kTextReplaced and capsule.text differs from the current
// caption.
void cuiMenu::RefreshAction(QAction* a)
{
    cmcCellObj* c = CellOf(a);
    if (!c || a->isSeparator() || !m_rules)
        return;
    for (int f = 0; f <= kTextReplaced; ++f)
        c->SetUserFlag(f, false);
    cmcCellCapsule capsule;
    capsule.cell = c;
    // A sheet's command is judged against the sheet's current cell, as in its popup menu.
    if (const cuiSheetMenu* builder = BuilderOf(a))
        capsule.context = SheetContext(builder->Root());
    m_rules(capsule, 0);
    const bool checked = c->UserFlag(cmcCellObj::kFlagChecked);
    // An action that was checkable once stays checkable even when it is later unchecked.
    a->setCheckable(checked || a->isCheckable());
    a->setChecked(checked);
    a->setVisible(!c->UserFlag(cmcCellObj::kFlagHidden));
    a->setEnabled(!c->UserFlag(cmcCellObj::kFlagDisabled));
    if (c->UserFlag(kTextReplaced) && a->text() != plat::ToQt(capsule.text))
        a->setText(plat::ToQt(capsule.text));
    if (c->imageIndex >= 0 && c->imageIndex < m_images.size())
        a->setIcon(m_images.at(c->imageIndex));
}

// The context cache is reset before the pass so each refresh queries afresh, and after it so no
// context pointer outlives the pass.
void cuiMenu::Refresh()
{
    m_contextOwner = nullptr;
    m_context = nullptr;
    for (QAction* a : Actions())
        RefreshAction(a);
    m_contextOwner = nullptr;
    m_context = nullptr;
}

// Null both for the menu's own items and for items appended with this menu as their source.
cuiSheetMenu* cuiMenu::BuilderOf(QAction* a) const
{
    for (const Appended& ap : m_appended)
        if (ap.action == a)
            return ap.builder;
    return nullptr;
}

// Every click, whether handled by the rules or by the builder, ends in a full refresh.
void cuiMenu::Clicked(QAction* a)
{
    cmcCellObj* c = CellOf(a);
    if (cuiSheetMenu* builder = BuilderOf(a)) {
        // The sheet's command, on the sheet's current cell. The sheet may rebuild this
        // menu while it runs, so nothing of the item is used afterwards.
        if (c) {
            // The copy is needed because the builder may clear this item while it runs, which
            // frees c.
            const cmcCellObj item = *c;
            builder->Click(item);
        }
    } else {
        RunCommandCell(m_rules, c);
    }
    Refresh();
}

// A static trampoline: context is the this pointer given to Subscribe.
void cuiMenu::OnEvent(void* context, const cmcEvent& event)
{
    static_cast<cuiMenu*>(context)->HandleEvent(event);
}

void cuiMenu::HandleEvent(const cmcEvent& event)
{
    if (!m_root)
        return;
    switch (event.id) {
        case ev::kRefreshMenu:
            Refresh();
            break;
        case ev::kClearSubMenu:
            // arg2 carries the cell id of the action whose appended items go.
            if (QAction* a = FindById(static_cast<int32_t>(event.arg2)))
                ClearAppended(a);
            break;
        case ev::kAppendSubMenu:
            // An arg1 of 0 names no source, so the event is ignored.
            if (event.arg1 == 0)
                break;
            if (QAction* a = FindById(static_cast<int32_t>(event.arg2))) {
                // Our own entries (the placeholder) click as ours; anything else comes from
                // a sheet's menu builder, whose click handler its items take.
                cuiSheetMenu* builder = reinterpret_cast<cuiMenu*>(event.arg1) == this
                                            ? nullptr
                                            : reinterpret_cast<cuiSheetMenu*>(event.arg1);
                // Only actions added after this count are recorded as appended. With 2 actions
                // already present and 3 added, indices 2 to 4 are recorded.
                const size_t before =
                    a->menu() ? static_cast<size_t>(a->menu()->actions().size()) : 0;
                AddItems(a, std::string(event.Text()) + "_Body", builder);
                const QList<QAction*> now = a->menu() ? a->menu()->actions() : QList<QAction*>();
                for (qsizetype i = static_cast<qsizetype>(before); i < now.size(); ++i)
                    m_appended.push_back({a, now[i], builder});
            }
            break;
        default:
            break;
    }
}

// Returns the first QMenu the action is in; a QMenuBar is not a QMenu, so an action found only
// there gives null.
QMenu* cuiMenu::MenuHolding(QAction* action)
{
    for (QObject* o : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu;
    return nullptr;
}

// Takes the listed actions out and reinserts them in the given order directly after `after`. When
// `after` is last, before is null and they go at the end. Nothing happens when `after` is null or
// in no QMenu.
void cuiMenu::PlaceAfter(QAction* after, std::initializer_list<QAction*> actions)
{
    QMenu* menu = after ? MenuHolding(after) : nullptr;
    if (!menu)
        return;
    for (QAction* a : actions)
        menu->removeAction(a);
    const QList<QAction*> list = menu->actions();
    const qsizetype at = list.indexOf(after);
    QAction* before = at >= 0 && at + 1 < list.size() ? list[at + 1] : nullptr;
    for (QAction* a : actions)
        menu->insertAction(before, a);
}
