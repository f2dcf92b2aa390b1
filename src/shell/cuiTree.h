#pragma once
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"

class cmcGTex;
class cmcTask;
struct cmcEvent;

// The navigation tree, built from the overlay entries N + "_BasicCell" and N + "_Body".
// Every node is a cell: its text is the node's caption, its image index the icon, its
// altText the reference of the sheet it opens, its user flags the removal classes.
// Nodes carry a mark (warning or error) drawn over their icon.
class cuiTree {
public:
    static constexpr int kNoMark = -1;
    static constexpr int kErrorMark = 0;
    static constexpr int kWarningMark = 1;

    cuiTree(QWidget* owner, cmcGTex& gtex, const std::string& entry, const QList<QIcon>& images);
    virtual ~cuiTree();
    cuiTree(const cuiTree&) = delete;
    cuiTree& operator=(const cuiTree&) = delete;

    void Build();
    QTreeWidget* Control() const { return m_tree; }

    // The selection change notice. A change the user makes with the keys or the mouse
    // reaches it once the selection has rested for the change delay (ms), so that arrowing
    // through the tree opens only the entry it stops on; a selection the program makes
    // reaches it at once.
    void SetOnChange(std::function<void()> handler) { m_onChange = std::move(handler); }
    void SetChangeDelay(int ms) { m_changeDelay = ms; }
    // Event 1 naming the tree's owner control ends the tree: it deletes itself, then tells
    // whoever holds it through this handler.
    void SetOnDestroyed(std::function<void()> handler) { m_onDestroyed = std::move(handler); }
    int ChangeDelay() const { return m_changeDelay; }
    const std::string& Entry() const { return m_entry; }

    static cmcCellObj* CellOf(QTreeWidgetItem* node);
    QTreeWidgetItem* FindBySheet(const std::string& reference) const;
    // The first node in tree order whose sheet reference names this entry (kind and
    // parameter aside).
    QTreeWidgetItem* FindByEntry(const std::string& entry) const;
    cmcCellObj* SelectedCell() const;
    // Every node in tree order.
    std::vector<QTreeWidgetItem*> Nodes() const;
    void DeleteNode(QTreeWidgetItem* node);
    void DeleteChildren(QTreeWidgetItem* node);
    // Adds a node built from one cell definition under parent (a top node without one).
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& definition,
                             int position = -1);

    void ClearMarks(QTreeWidgetItem* node);
    int Mark(QTreeWidgetItem* node, const std::vector<std::string>& references, int mark);
    static int MarkOf(QTreeWidgetItem* node);
    void SetImage(QTreeWidgetItem* node, int image);
    static int ImageOf(QTreeWidgetItem* node);

protected:
    static void OnEvent(void* context, const cmcEvent& event);
    virtual void HandleEvent(const cmcEvent& event);
    void SetMark(QTreeWidgetItem* node, int mark);
    void UpdateIcon(QTreeWidgetItem* node);
    void FreeUnused();
    void OnCurrentChanged();
    static void OnChangeDelay(void* context, cmcTask* task);

    QWidget* m_owner;
    std::function<void()> m_onDestroyed;
    cmcGTex& m_gtex;
    std::string m_entry;
    QList<QIcon> m_images;
    QPointer<QTreeWidget> m_tree;
    cmcCellObj m_template;
    std::list<std::unique_ptr<cmcCellObj>> m_cells;
    std::function<void()> m_onChange;
    int m_changeDelay = 0;
    cmcTask* m_changeTask = nullptr;
};
