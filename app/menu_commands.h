// Command numbers of the program's menu and of the toolbar's "Exit", and
// the items of the menu screen.
#pragma once

namespace torvex {

enum MenuCommand : int {
    CommandLoad = 32881,
    CommandSaveAs = 32882,
    CommandHard = 32871,
    CommandNormal = 32872,
    CommandEasy = 32873,
    CommandEasiest = 32875,
    CommandExit = 32874,
    CommandSkin1 = 32891,
    CommandSkin6 = 32896,
};

// The menu screen's items, top to bottom.
enum MenuItem : int {
    NewGameItem = 0,
    PostureItem,
    SettingItem,
    LoadGameItem,
    SaveGameItem,
    HintItem,
    AboutItem,
    ReturnItem,
    MenuItemCount,
};

}  // namespace torvex
