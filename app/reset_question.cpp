#include "app/reset_question.h"

namespace torvex {

bool askToResetGame(platform::Window&)
{
    return true;
}

}  // namespace torvex
