#include "uciengine/engine_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace torvex::uci {

namespace {

bool isRunnableFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string searchPath(const std::string& name, const char* pathVariable)
{
    if (pathVariable == nullptr) return {};
    std::string_view rest = pathVariable;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate(folder);
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        if (isRunnableFile(candidate)) return candidate;
    }
    return {};
}

}  // namespace

std::string findEngineProgram(const std::string& configured, const char* pathVariable)
{
    if (configured.find('/') != std::string::npos)
        return isRunnableFile(configured) ? configured : std::string{};
    if (!configured.empty()) return searchPath(configured, pathVariable);
    std::string found = searchPath(DefaultEngineName, pathVariable);
    if (found.empty() && isRunnableFile(DefaultEnginePath)) found = DefaultEnginePath;
    return found;
}

}  // namespace torvex::uci
