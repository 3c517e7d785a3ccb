// The layout shared by the game settings dialog and the skin and sound
// dialog: two drop-down lists, each with its caption just above it, and the
// painted buttons "OK" and "Cancel" below the lower list.
#pragma once

#include <QString>

#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/draw_context.h"
#include "platform/geometry.h"
#include "platform/message.h"
#include "platform/window.h"

namespace torvex {

struct TwoListCaptions {
    int upperBoxId;
    QString upperCaption;
    int lowerBoxId;
    QString lowerCaption;
};

// What a dialog keeps between messages: its painted buttons, recomputed at
// every paint, and whether one is held down.
struct TwoListButtons {
    platform::Rect ok;
    platform::Rect cancel;
    int pressed = 0;
};

enum class TwoListAction { None, Ok, Cancel };

// Paints frame, captions, button faces and labels.
void paintTwoListDialog(platform::Window& dialog, platform::DrawContext& dc, const TwoListCaptions& captions,
                        TwoListButtons& buttons);
// Stylus down: a button under the point is shown held.
void pressTwoListButton(platform::Window& dialog, platform::Point point, TwoListButtons& buttons);
// Stylus up: the button under the point (the release point) is let go and its
// action answered; None when the point is on neither button.
TwoListAction releaseTwoListButton(platform::Window& dialog, platform::Point point, TwoListButtons& buttons);

// What each of the two dialogs does on its own.
struct TwoListSteps {
    void (*init)(platform::Window& dialog);
    void (*ok)(platform::Window& dialog);
    void (*cancel)(platform::Window& dialog);
};

// The message procedure both dialogs share: init, paint, and the two painted
// buttons acting on release.
std::intptr_t handleTwoListMessage(platform::Window& dialog, const platform::Message& message,
                                   const TwoListCaptions& captions, TwoListButtons& buttons,
                                   const TwoListSteps& steps);

// The template both dialogs are built from: 103 x 71 dialog units with the
// two drop-down lists, upper and lower.
platform::DialogTemplate twoListTemplate(int upperBoxId, int lowerBoxId);

// A drop-down list of the dialog, or null.
platform::ComboBox* twoListBox(platform::Window& dialog, int boxId);
// The entry chosen in a drop-down list of the dialog; -1 for none or without
// the list.
int listSelection(platform::Window& dialog, int boxId);
// Fills a list in the wood colours of the current skin and selects an entry
// (-1: none).
void fillTwoListBox(platform::ComboBox* box, const QString* texts, int count, int selection);

}  // namespace torvex
