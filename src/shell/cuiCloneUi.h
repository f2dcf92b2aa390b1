#pragma once
#include <QPointer>

#include "link/ICloneUi.h"

class QWidget;
class cuiCloneProgress;

// The link's view of the main window: disables and enables it, gives it the focus back,
// and shows the progress window, naming each step of a radio job.
class cuiCloneUi : public ICloneUi {
public:
    explicit cuiCloneUi(QWidget* mainWindow) : m_main(mainWindow) {}
    ~cuiCloneUi() override;

    void EnableMainWindow(bool enabled) override;
    void FocusMainWindow() override;
    void ShowProgress() override;
    void UpdateProgress(int32_t done, int32_t total) override;
    void CloseProgress() override;
    void ShowPhase(int phase) override;

    cuiCloneProgress* Progress() const { return m_progress; }

private:
    QPointer<QWidget> m_main;
    QPointer<cuiCloneProgress> m_progress;
    // The widget of the main window that had the keyboard when the window was disabled:
    // it gets it back, so that a sheet keeps taking keys after each radio operation.
    QPointer<QWidget> m_focus;
};
