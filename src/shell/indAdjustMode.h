#pragma once
#include <QPointer>
#include <memory>

class indAdjust;
class cuiMain;
class iuiWinAd;

// Adjustment mode of the main window: the adjustment read (password, caution, then the read
// that enters the mode; at once in factory adjustment mode), entering and leaving the mode,
// the adjustment state that talks to the radio, and the A/D window.
class indAdjustMode {
public:
    explicit indAdjustMode(cuiMain& main);
    ~indAdjustMode();
    indAdjustMode(const indAdjustMode&) = delete;
    indAdjustMode& operator=(const indAdjustMode&) = delete;

    // The adjustment state, made on first use on the document's link.
    indAdjust& State();
    // The state while the mode is on, null otherwise.
    indAdjust* Active();
    // The link to the radio changed: the state made on the old one goes.
    void Forget();
    // The main window goes: the A/D window first (its sheet still reports to the main
    // window as it closes), then the state.
    void Close();

    // The adjustment read command. A refusal or a failed link leaves the image, the mode and
    // the window as they were.
    void Read();
    // An adjustment read is asked for: the next Enter enters.
    void Request();
    // A plain read never enters the mode, even after an adjustment read that stopped
    // half-way (a refused password, a refused image).
    void CancelRequest();
    // Enters the mode: the radio is told, the adjustment entries join the tree. False when
    // the radio could not be set up.
    bool Enter();
    // A clone read ended well: only the read that the adjustment read started enters.
    void AfterCloneRead();
    // True, after a message, while the bisections run: a new image now would receive the
    // old radio's values.
    bool Refused();
    // The A/D window closes and the radio's set-up ends with the mode.
    void Leave();
    // The set-up and the bisections go on whenever the link is idle.
    void StepWhenIdle();

    // The A/D window, or null; opening it again closes it.
    iuiWinAd* Window() const { return m_window.data(); }
    void ToggleWindow();

private:
    cuiMain& m_main;
    std::unique_ptr<indAdjust> m_adjust;
    QPointer<iuiWinAd> m_window;
};
