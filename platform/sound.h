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

// Test hook: every sound asked for, as ":/wave/158" or the file path, oldest first.
QStringList playedSounds();
void clearPlayedSounds();

}  // namespace platform

namespace platform {

// Drops the audio back end's complaints about a missing device; called by initializePlatform.
void installSoundWarningFilter();

}  // namespace platform
