#include "app/panel_table.h"

#include <map>

#include "platform/dialog.h"

namespace torvex {

namespace {

std::map<int, platform::MessageHandler>& panels()
{
    static std::map<int, platform::MessageHandler> table;
    return table;
}

}  // namespace

void registerPanel(int templateNumber, platform::MessageHandler procedure)
{
    panels()[templateNumber] = std::move(procedure);
}

bool isPanelRegistered(int templateNumber)
{
    return panels().count(templateNumber) != 0;
}

int openPanel(int templateNumber, platform::Window* owner)
{
    const auto found = panels().find(templateNumber);
    if (found == panels().end()) return -1;
    // A copy: the screen may register or replace procedures while it runs.
    const platform::MessageHandler procedure = found->second;
    return platform::runDialog(templateNumber, owner, procedure);
}

}  // namespace torvex
