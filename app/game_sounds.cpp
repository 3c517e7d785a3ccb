#include "app/game_sounds.h"

#include "engine/game_moves.h"
#include "platform/message_loop.h"
#include "platform/program_files.h"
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

}  // namespace

void installMoveSound()
{
    setMoveSoundHook(&playMoveSound);
}

void playWinSoundFile()
{
    platform::playWaveFile(platform::programDataFile(QStringLiteral("Win.wav")));
}

}  // namespace torvex
