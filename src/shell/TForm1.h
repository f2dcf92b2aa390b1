#pragma once
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class cmcTask;
class TForm1;

// What the form asks of the object that runs the window: to build the window's contents, and
// whether and how it may close.
class IFormOwner {
public:
    virtual ~IFormOwner() = default;
    virtual void CreateUi(TForm1* form, const QList<QIcon>& treeImages,
                          const QList<QIcon>& toolBarImages) = 0;
    // False keeps the window open.
    virtual bool CloseQuery() = 0;
    // The window goes: a running print job ends and the window's placement is kept.
    virtual void OnFormClosing() = 0;
};

// The main form. It takes its title and font from the overlay, its bounds from the
// settings (kept on the work area), builds the two icon lists and hands itself to the
// main object, which builds everything the window shows.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The owner builds the window's contents (none without an owner).
    explicit TForm1(IFormOwner* owner, QWidget* parent = nullptr);
    ~TForm1() override;

    const QList<QIcon>& TreeImages() const { return m_treeImages; }
    const QList<QIcon>& ToolBarImages() const { return m_toolBarImages; }
    // The font of "GI_Form_Main_BasicCell" in the main overlay (again after a language
    // change).
    void ApplyOverlayFont();
    // The folder of our own icons beside the program.
    static QString IconDir();
    // Where the keyboard was last in the window (a sheet's grid, the tree), not counting
    // the menu bar: where it goes back to when a dialog, a window or a menu closes.
    QWidget* KeyboardHome() const { return m_keyboardHome; }
    // Gives the keyboard back to where it was, when the window is the active one.
    void RestoreKeyboard();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IFormOwner* m_owner;
    QList<QIcon> m_treeImages;
    QList<QIcon> m_toolBarImages;
    cmcTask* m_task = nullptr;
    QPointer<QWidget> m_keyboardHome;
    bool m_menuEscaped = false;  // Escape closed a menu of the menu bar
};
