#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts playing and returns at once; a missing file or audio device is silent. Any thread may call
// these; the sound itself starts on the UI thread.
void playWaveResource(int number);  // ":/wave/<number>"
void playWaveFile(const QString& path);
// Loads a sound ahead of its first play, so that it starts at once.
void preloadWaveResource(int number);
void preloadWaveFile(const QString& path);

// Serves the UI until no sound is still being loaded, at most a few seconds. Called once, at the
// end of the program while the application object still stands: Qt's sample cache, torn down
// after main, waits for its loading thread while holding the lock that thread needs to finish a
// sound, so the program would hang at exit.
void finishLoadingSounds();

// Test hook: every sound asked for, as ":/wave/158" or the file path, oldest first.
QStringList playedSounds();
void clearPlayedSounds();

}  // namespace platform

namespace platform {

// Drops the audio back end's complaints about a missing device; called by initializePlatform.
void installSoundWarningFilter();

}  // namespace platform
