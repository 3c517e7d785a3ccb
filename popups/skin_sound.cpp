#include "popups/skin_sound.h"

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/panel_table.h"
#include "app/player_state.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "platform/dialog.h"
#include "popups/menu_screen.h"
#include "popups/popup_kit.h"
#include "popups/two_list_dialog.h"

namespace torvex {

namespace {

const QString SkinTexts[] = {QStringLiteral("Light wood"), QStringLiteral("Dark wood")};
const QString SoundTexts[] = {QStringLiteral("Sound on"), QStringLiteral("Sound off")};

TwoListButtons buttons;

const TwoListCaptions& captions()
{
    static const TwoListCaptions texts{SkinBoxId, QStringLiteral("Select skin"), SoundBoxId,
                                       QStringLiteral("Sound setting")};
    return texts;
}

void init(platform::Window& dialog)
{
    placePopup(dialog, PopupPlace::TwoList);
    fillTwoListBox(twoListBox(dialog, SkinBoxId), SkinTexts, 2, boardPainter.skin);
    const bool soundOn = theDocument ? theDocument->game.soundOn != 0 : true;
    fillTwoListBox(twoListBox(dialog, SoundBoxId), SoundTexts, 2, soundOn ? 0 : 1);
}

void ok(platform::Window& dialog)
{
    if (theView) {
        CTORVEXView& view = *theView;
        // An empty selection keeps the skin.
        const int skin = listSelection(dialog, SkinBoxId);
        if (skin >= 0 && skin != boardPainter.skin) {
            boardPainter.SetSkin(skin);
            view.invalidate();
        }
        const platform::ComboBox* soundBox = twoListBox(dialog, SoundBoxId);
        const int sound = soundBox ? soundBox->currentSelection() : 0;
        view.Game().soundOn = sound == 0 ? 1 : 0;
        rememberSettingsNow(view);
        resumeGame(view);
    }
    dialog.destroy();
}

void cancel(platform::Window& dialog)
{
    dialog.destroy();
    openPanel(MenuScreenTemplate, theView);
}

}  // namespace

std::intptr_t SkinSoundProc(platform::Window& dialog, const platform::Message& message)
{
    return handleTwoListMessage(dialog, message, captions(), buttons, {&init, &ok, &cancel});
}

void registerSkinSound()
{
    platform::registerDialogTemplateOnce(SkinSoundTemplate, twoListTemplate(SkinBoxId, SoundBoxId));
    registerPanel(SkinSoundTemplate, &SkinSoundProc);
}

}  // namespace torvex
