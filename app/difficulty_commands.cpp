#include "app/difficulty_commands.h"

#include "app/menu_commands.h"
#include "app/torvex_view.h"
#include "engine/search.h"
#include "engine/setup_rules.h"
#include "platform/question_box.h"

namespace torvex {

static_assert(difficultyCommandDepth(CommandEasiest) == 3 && difficultyCommandDepth(CommandHard) == 6);
static_assert(difficultyIndexOfDepth(5) == 2 && difficultyDepth(-1) == 0);

bool runDifficultyCommand(CTORVEXView& view, int commandId)
{
    const int depth = difficultyCommandDepth(commandId);
    if (depth == 0) return false;
    const int answer =
        platform::askOkCancel(&view, QStringLiteral("You have to reset the game"), QStringLiteral("Warning"));
    if (answer != platform::kAnswerOk) return true;
    // A search in progress is stopped; the reset waits until its thread has
    // made its last change to the game, serving the UI meanwhile.
    view.ResetWhenIdle([&view, depth] {
        searchDepth = static_cast<std::int16_t>(depth);
        newGame(view.Game(), false, true);
        view.invalidate();
    });
    return true;
}

}  // namespace torvex
