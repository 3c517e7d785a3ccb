#include "save_path.h"

namespace torvex {

std::string gameSavePath(std::string_view chosenPath)
{
    std::string path(chosenPath);
    for (char& c : path) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (!path.ends_with(GameFileExtension)) path += GameFileExtension;
    return path;
}

}  // namespace torvex
