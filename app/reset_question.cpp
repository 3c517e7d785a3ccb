#include "app/reset_question.h"

#include "platform/question_box.h"

namespace torvex {

bool askToResetGame(platform::Window& owner)
{
    return platform::askOkCancel(&owner, QStringLiteral("You have to reset the game"),
                                 QStringLiteral("Warning")) == platform::kAnswerOk;
}

}  // namespace torvex
