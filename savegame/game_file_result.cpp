#include "game_file_result.h"

namespace torvex {

std::string_view gameFileMessage(GameFileResult result)
{
    switch (result) {
        case GameFileResult::CantCreate:
            return "Can't create file";
        case GameFileResult::Saved:
            return "The game has been saved";
        case GameFileResult::CantOpen:
            return "Can't open this file";
        case GameFileResult::InvalidType:
            return "Invalid file type";
        case GameFileResult::Loaded:
            break;
    }
    return {};
}

}  // namespace torvex
