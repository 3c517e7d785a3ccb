#include "app/game_sounds.h"

#include <QSoundEffect>
#include <QUrl>

#include "engine/game_moves.h"
#include "platform/device_files.h"
#include "platform/message_loop.h"
#include "platform/sound.h"

namespace torvex {

namespace {

// The thinking thread plays moves too; the sound always starts on the UI thread.
void playMoveSound()
{
    if (platform::onUiThread())
        platform::playWaveResource(MoveSoundWave);
    else
        platform::postToUiThread([] { platform::playWaveResource(MoveSoundWave); });
}

// Qt's shared sample cache is torn down at program exit, and the platform
// keeps its loaded effects until then too. Made before any effect, the cache
// goes after them, so no effect is released into a cache that is gone.
void createSampleCacheFirst()
{
    static bool created = false;
    if (created) return;
    created = true;
    QSoundEffect probe;
    probe.setSource(QUrl(QStringLiteral("qrc:/wave/%1").arg(MoveSoundWave)));
}

}  // namespace

void installMoveSound()
{
    createSampleCacheFirst();
    setMoveSoundHook(&playMoveSound);
}

void playWinSoundFile()
{
    platform::playWaveFile(platform::fileBesideProgram(QStringLiteral("Win.wav")));
}

}  // namespace torvex
