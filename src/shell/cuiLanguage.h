#pragma once
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"

class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class cmcGTex;
class cuiSheetMenu;

// The language window: every interface language at once, in a list sized to show each name
// whole. The sheet entry gives the heading and the language cell; the cell's choice list
// gives the languages, and picking one (arrows or a click) hands the choice to the cell's
// rules, which store the language number at once. Enter or a double-click is OK, Escape is
// Cancel. OK changes the language when the number differs from the one the window opened
// with, Cancel puts the number back, and closing it with the title bar keeps the number for
// the next start. The cell's popup menu and F1 give its help. It disables its owner while it
// is open and frees itself when it closes.
class cuiLanguage : public QDialog {
    Q_OBJECT
public:
    // onOk is called on OK with the number the window opened with.
    cuiLanguage(QWidget* owner, const std::string& caption, cmcGTex* store,
                const std::string& sheetEntry, cmcCellRulesFn rules, void* rulesContext,
                std::function<void(int previous)> onOk);
    ~cuiLanguage() override;

    int OpenedWith() const { return m_previous; }
    QListWidget* List() const { return m_list; }
    QLabel* Heading() const { return m_heading; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    // The language cell's popup menu, opened at a point of the list.
    QMenu* PopupMenu() const { return m_menu; }
    void PopupMenuAt(const QPoint& at);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ok();
    void Cancel();
    // Hands the language of list row n to the language cell, as its choice list would.
    void Choose(int row);
    void Help();
    int RunRules(cmcCellCapsule& capsule, int mode);

    QWidget* m_owner;
    cmcCellRulesFn m_rules;
    void* m_rulesContext;
    cmcCellObj m_select;              // the language cell
    std::vector<cmcCellObj> m_items;  // the items of its choice list
    QLabel* m_heading = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QMenu* m_menu = nullptr;
    std::unique_ptr<cuiSheetMenu> m_menuBuilder;
    int m_previous = 0;
    std::function<void(int)> m_onOk;
};
