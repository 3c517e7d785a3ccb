#include <gtest/gtest.h>

#include <thread>

#include <QLocale>

#include "platform/locale_data.h"
#include "platform/message_loop.h"
#include "platform/sound.h"
#include "platform/testing/test_driver.h"

namespace platform {
namespace {

TEST(Sound, PlayingNeverWaitsAndIsRecorded)
{
    clearPlayedSounds();
    preloadWaveFile("/no/such/folder/Win.wav");
    EXPECT_TRUE(playedSounds().isEmpty()) << "loading is not playing";
    playWaveResource(158);
    playWaveFile("/no/such/folder/Win.wav");
    playWaveResource(158);  // again while the first may still "play"
    std::thread([] { playWaveFile("/from/the/thread/Win.wav"); }).join();
    testing::processEvents(20);
    EXPECT_EQ(playedSounds(), (QStringList{":/wave/158", "/no/such/folder/Win.wav", ":/wave/158",
                                           "/from/the/thread/Win.wav"}));
    clearPlayedSounds();
    EXPECT_TRUE(playedSounds().isEmpty());
}

TEST(Locale, PinnedAtStartUp)
{
    const QString picture = shortDatePicture();
    const QString monday = dayName(1, false);
    const QString march = monthName(3, true);
    const QString am = morningDesignator();
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_LE(picture.size(), 63);
    EXPECT_FALSE(monday.isEmpty());
    EXPECT_FALSE(dayName(7, true).isEmpty());
    EXPECT_FALSE(afternoonDesignator().isEmpty());
    EXPECT_TRUE(dayName(0, false).isEmpty());
    EXPECT_TRUE(monthName(13, false).isEmpty());

    // A later change of Qt's default locale does not move what the program reads.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(shortDatePicture(), picture);
    EXPECT_EQ(dayName(1, false), monday);
    EXPECT_EQ(monthName(3, true), march);
    EXPECT_EQ(morningDesignator(), am);
    QLocale::setDefault(before);
}

TEST(TickCount, CountsMilliseconds)
{
    const auto start = tickCount();
    testing::processEvents(30);
    EXPECT_GE(tickCount() - start, 30u);
}

}  // namespace
}  // namespace platform
