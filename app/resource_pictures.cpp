#include "app/resource_pictures.h"

#include <map>

namespace torvex {

platform::Bitmap loadResourcePicture(int number)
{
    static std::map<int, platform::Bitmap> decoded;
    const auto found = decoded.find(number);
    if (found != decoded.end()) return found->second;
    platform::Bitmap picture = platform::Bitmap::load(number);  // not const: returned by move
    // A picture missing now (resources not yet initialised) is looked up again next time.
    if (!picture.isNull()) decoded.emplace(number, picture);
    return picture;
}

}  // namespace torvex
