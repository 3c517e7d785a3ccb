#include "platform/sound.h"

#include <functional>
#include <map>
#include <mutex>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include "platform/message_loop.h"

namespace platform {

namespace {

// What was asked for, in order; any thread may ask.
std::mutex playedMutex;
QStringList played;

// One effect per sound, kept loaded for the next time and never torn down: an effect must not
// outlive the application object, and the program ends with it.
// Qt's shared sample cache is torn down at program exit. Made by a throw-away effect before the
// first kept one, it is destroyed after them, so no effect is ever released into a cache that is gone.
std::map<QString, QSoundEffect*>& keptEffects()
{
    static std::map<QString, QSoundEffect*> effects;
    return effects;
}

QSoundEffect& effectFor(const QString& name, const QUrl& url)
{
    auto& effects = keptEffects();
    if (effects.empty()) {
        QSoundEffect probe;
        probe.setSource(url);
    }
    QSoundEffect*& effect = effects[name];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(url);
    }
    return *effect;
}

// Effects belong to the UI thread; the thinking thread plays the win sound through here too.
void onUiThreadSoon(std::function<void()> fn)
{
    if (onUiThread())
        fn();
    else
        postToUiThread(std::move(fn));
}

void play(const QString& name, const QUrl& url)
{
    {
        const std::lock_guard<std::mutex> lock(playedMutex);
        played.append(name);
    }
    onUiThreadSoon([name, url] {
        QSoundEffect& effect = effectFor(name, url);
        // Never waits for the end: without an audio device the effect claims to play for ever.
        effect.stop();
        effect.play();
    });
}

QtMessageHandler previousHandler = nullptr;

bool isAudioComplaint(const QMessageLogContext& context, const QString& text)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (category.startsWith(QLatin1String("qt.multimedia"))) return true;
    return text.contains(QLatin1String("PulseAudio"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("pa_context"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("QSoundEffect"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("audio device"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("ALSA"), Qt::CaseSensitive);
}

void filterAudioMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg) {
        if (isAudioComplaint(context, text)) return;
    }
    if (previousHandler)
        previousHandler(type, context, text);
    else
        qt_message_output(type, context, text);
}

QString resourceName(int number)
{
    return QStringLiteral(":/wave/%1").arg(number);
}

QUrl resourceUrl(int number)
{
    return QUrl(QStringLiteral("qrc:/wave/%1").arg(number));
}

}  // namespace

void playWaveResource(int number)
{
    play(resourceName(number), resourceUrl(number));
}

void playWaveFile(const QString& path)
{
    play(path, QUrl::fromLocalFile(path));
}

void preloadWaveResource(int number)
{
    effectFor(resourceName(number), resourceUrl(number));
}

void preloadWaveFile(const QString& path)
{
    effectFor(path, QUrl::fromLocalFile(path));
}

void finishLoadingSounds()
{
    const auto stillLoading = [] {
        for (const auto& [name, effect] : keptEffects())
            if (effect->status() == QSoundEffect::Loading) return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (stillLoading() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

QStringList playedSounds()
{
    const std::lock_guard<std::mutex> lock(playedMutex);
    return played;
}

void clearPlayedSounds()
{
    const std::lock_guard<std::mutex> lock(playedMutex);
    played.clear();
}

void installSoundWarningFilter()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    previousHandler = qInstallMessageHandler(filterAudioMessages);
}

}  // namespace platform
