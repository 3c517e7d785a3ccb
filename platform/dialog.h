#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "platform/geometry.h"
#include "platform/window.h"

class QEventLoop;

namespace platform {

enum class ControlKind {
    PushButton,
    Picture,   // shows numbered picture `picture`
    ComboBox,  // drop-down list; cy is the dropped height, the closed box is 20 pixels tall
    ListView,  // report view
    TreeView,
    Edit,
    Static,
};

// Item flags of a dialog template.
enum ItemFlags : unsigned {
    ItemVisible = 1u << 0,
    ItemBorder = 1u << 1,
    ItemVScroll = 1u << 2,
    ItemHScroll = 1u << 3,
    ItemOwnerDraw = 1u << 4,
    ItemSingleSelection = 1u << 5,  // lists
    ItemShowSelectionAlways = 1u << 6,
    ItemNoHeader = 1u << 7,
    ItemTreeButtons = 1u << 8,  // trees: expand buttons and lines
    ItemAutoHScroll = 1u << 9,  // edit boxes
    ItemDisabled = 1u << 10,
};

// Positions and sizes in dialog units.
struct DialogItem {
    DialogItem() = default;
    DialogItem(int itemId, ControlKind itemKind, int left, int top, int width, int height,
               unsigned itemFlags = ItemVisible, QString itemText = {}, int pictureId = 0)
        : id(itemId),
          kind(itemKind),
          x(left),
          y(top),
          cx(width),
          cy(height),
          flags(itemFlags),
          text(std::move(itemText)),
          picture(pictureId)
    {
    }

    int id = 0;
    ControlKind kind = ControlKind::PushButton;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned flags = ItemVisible;
    QString text;
    int picture = 0;
};

struct DialogTemplate {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    QString caption;  // kept for the record; dialogs have no caption bar
    std::vector<DialogItem> items;
};

// Dialog units to device pixels: 7 pixels per 4 horizontal units, 13 per 8 vertical, to nearest.
int dialogUnitsToPixelsX(int units);
int dialogUnitsToPixelsY(int units);
// The pixel rectangle of an item, relative to the dialog's client area.
Rect dialogItemRect(const DialogItem& item);
constexpr int kClosedComboHeight = 20;

// Templates by resource number, filled at start-up by whoever owns them.
void registerDialogTemplate(int number, DialogTemplate dialogTemplate);
const DialogTemplate* findDialogTemplate(int number);
// Registers the template unless one is registered under that number already
// (a template registered earlier, by a test for one, wins); answers the one
// registered.
const DialogTemplate& registerDialogTemplateOnce(int number, DialogTemplate dialogTemplate);

// A modal window built from a template with its child controls. run() returns when the dialog is
// destroyed or ended; windows beneath get no input meanwhile. A handler may destroy its dialog and
// run the next one from inside itself.
class Dialog : public Window {
public:
    Dialog();
    explicit Dialog(MessageHandler handler);
    ~Dialog() override;

    // Creates the window and its controls, sends MsgInitDialog, shows the dialog on top and serves
    // messages until it is gone. Answers the result given to end(), else 0.
    // templateNumber: the resource number it was registered under, for templateNumber().
    int run(const DialogTemplate& dialogTemplate, Window* owner, int templateNumber = 0);
    // Destroys the dialog with this result.
    void end(int result);

    Window* item(int controlId) const;
    template <class T>
    T* itemAs(int controlId) const
    {
        return dynamic_cast<T*>(item(controlId));
    }
    Window* owner() const { return owner_; }
    // The resource number of the template the dialog runs (0 when none was given).
    int templateNumber() const { return templateNumber_; }
    bool isRunning() const { return running_; }

    // The topmost running dialog, or null.
    static Dialog* topModal();

private:
    std::vector<std::unique_ptr<Window>> items_;
    Window* owner_ = nullptr;
    int result_ = 0;
    int templateNumber_ = 0;
    bool running_ = false;
    QEventLoop* loop_ = nullptr;
    void windowDestroyed() override;
    void takeFocus();
};

// Runs a dialog from a registered template with a plain handler; -1 when there is no such template.
int runDialog(int templateNumber, Window* owner, MessageHandler handler);
int runDialog(const DialogTemplate& dialogTemplate, Window* owner, MessageHandler handler);
// Ends the dialog that `window` is (or belongs to) with result.
void endDialog(Window& window, int result);

}  // namespace platform
