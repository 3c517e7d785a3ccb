#include "filebrowser/size_text.h"

#include <gtest/gtest.h>

namespace torvex {
namespace {

TEST(SizeText, BytesThenKilobytesThenMegabytesRoundedDown)
{
    struct Case {
        std::uint64_t bytes;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0"},
        {1024, u"1024"},
        {1025, u"1K"},
        {2047, u"1K"},
        {1048576, u"1024K"},
        {1048577, u"1M"},
        {5000000, u"4M"},
        {0xFFFFFFFFull, u"4095M"},
        {5ull << 30, u"5120M"},  // beyond 32 bits the whole size still counts
    };
    for (const Case& c : cases) EXPECT_EQ(sizeText(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace torvex
