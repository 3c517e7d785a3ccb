// The application object: start-up in its fixed order, the main loop, and
// shut-down of frame, view and document.
#pragma once

#include <memory>

namespace torvex {

class CMainFrame;
class CTORVEXDoc;
class CTORVEXView;

class CTORVEXApp {
public:
    CTORVEXApp();
    virtual ~CTORVEXApp();

    // Start-up; false when the document or the windows could not be made.
    bool InitInstance();
    // The main loop, until the main frame is destroyed.
    int Run();
    // Shut-down while the platform still exists: frame, view (stopping a
    // search in progress), then the document.
    void ExitInstance();

    CMainFrame* MainFrame() const { return frame.get(); }
    CTORVEXDoc* Document() const { return document.get(); }
    CTORVEXView* View() const { return view.get(); }

    // With this on (the game's own start-up does it), start-up puts the
    // player's remembered settings in place before the first frame and
    // shut-down remembers them; off, every run starts from the defaults.
    void SetRememberSettings(bool on) { rememberSettings = on; }
    // With this on (the game's own start-up does it too), start-up brings
    // back the game the last run kept, the game is kept whenever it changes,
    // and shut-down keeps it as it stands.
    void SetKeepGame(bool on) { keepGameAcrossRuns = on; }

private:
    bool ProcessShellCommand();

    std::unique_ptr<CTORVEXDoc> document;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CTORVEXView> view;
    bool rememberSettings = false;
    bool keepGameAcrossRuns = false;
};

}  // namespace torvex
