// The name rule of saved games lowers letters without Qt; names typed on the
// screen must come out exactly as the screen's own lower case would have them.
#include <cstdint>

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include "filebrowser/game_file_name.h"

namespace torvex {
namespace {

TEST(GameFileName, LowersEveryCharacterAsTheScreenDoes)
{
    int differing = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString typed = QLatin1Char('\\') + QString::fromUcs4(&c, 1);
        const std::string expected = (typed.toLower() + QLatin1String(".gam")).toStdString();
        const std::string saved = gameSavePath(typed.toStdString());
        if (saved != expected && ++differing <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c) << ": " << saved
                          << " instead of " << expected;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace torvex
