#pragma once
#include <QIcon>
#include <QList>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class cmcGTex;
class cuiSheetMenu;
struct cmcCellCapsule;
struct cmcEvent;
struct OutlineLine;

// Runs the cell rules on a menu or tool bar cell: mode 0 lets the rules set the cell's state
// (check mark, hidden, disabled, caption), mode 1 carries out its command.
using cuiRunRules = std::function<int(cmcCellCapsule& capsule, int mode)>;
// Carries out a command cell: its rules with Enter.
void RunCommandCell(const cuiRunRules& rules, cmcCellObj* cell);

// A menu built from the overlay entries N + "_BasicCell" (template) and N + "_Body" (one
// item per line, depth by the characters before "+"). Every item is a cell: clicking runs
// the cell rules on it with Enter, and every refresh lets the rules set its check mark,
// hidden and disabled state and caption.
class cuiMenu {
public:
    // root is a menu bar or a menu; images are the tool bar's icons.
    cuiMenu(QWidget* root, cmcGTex& gtex, const std::string& entry, const QList<QIcon>& images,
            cuiRunRules rules);
    ~cuiMenu();
    cuiMenu(const cuiMenu&) = delete;
    cuiMenu& operator=(const cuiMenu&) = delete;

    void SetSource(cmcGTex& gtex, const std::string& entry);
    void Build();
    void Refresh();
    QWidget* Root() const { return m_root; }
    // Every item, depth first.
    QList<QAction*> Actions() const;
    static cmcCellObj* CellOf(QAction* action);
    // The item whose cell has this identifier, or null.
    QAction* FindById(int32_t id) const;
    // The menu that holds an entry, or null.
    static QMenu* MenuHolding(QAction* action);
    // Puts entries the program adds into the menu of after, right behind it, in their order
    // (again after the menu was rebuilt).
    static void PlaceAfter(QAction* after, std::initializer_list<QAction*> actions);

private:
    static void OnEvent(void* context, const cmcEvent& event);
    void HandleEvent(const cmcEvent& event);
    QAction* AddItem(QAction* parent, const OutlineLine& line, cuiSheetMenu* builder = nullptr);
    void AddItems(QAction* parent, const std::string& key, cuiSheetMenu* builder = nullptr);
    void RefreshAction(QAction* a);
    void Clicked(QAction* a);
    // Empties what event 11 put under the item: its actions and their cells, nothing else.
    void ClearAppended(QAction* item);
    void FreeCell(const cmcCellObj* cell);
    cuiSheetMenu* BuilderOf(QAction* a) const;
    // The context capsule of the sheet whose popup menu root is owner (event 12), or null.
    cmcCellCapsule* SheetContext(QWidget* owner);

    struct Appended {
        QAction* item;          // the sub-menu's item in this menu
        QAction* action;        // the appended action
        cuiSheetMenu* builder;  // the sheet's menu builder, null for our own placeholder
    };

    // The menu bar goes with the form, which may end before this object does (a sheet
    // that closes with the form still sends its menu events).
    QPointer<QWidget> m_root;
    cmcGTex* m_gtex;
    std::string m_entry;
    QList<QIcon> m_images;
    cuiRunRules m_rules;
    cmcCellObj m_template;
    std::list<std::unique_ptr<cmcCellObj>> m_cells;
    std::vector<Appended> m_appended;
    // Refresh asks a sheet for its context once per owner in a row.
    QWidget* m_contextOwner = nullptr;
    cmcCellCapsule* m_context = nullptr;
};
