#include "save_path.h"

#include "lower_case.h"

namespace torvex {

std::string gameSavePath(std::string_view chosenPath)
{
    std::string path = lowerCaseUtf8(chosenPath);
    if (!path.ends_with(GameFileExtension)) path += GameFileExtension;
    if (!path.starts_with('\\') && !path.starts_with('/')) path.insert(path.begin(), '\\');
    return path;
}

}  // namespace torvex
