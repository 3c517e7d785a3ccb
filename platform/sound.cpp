#include "platform/sound.h"

#include <map>
#include <memory>

#include <QSoundEffect>
#include <QUrl>

namespace platform {

namespace {

QStringList& played()
{
    static QStringList list;
    return list;
}

// One effect per sound, kept loaded for the next time.
QSoundEffect& effectFor(const QString& name, const QUrl& url)
{
    static std::map<QString, std::unique_ptr<QSoundEffect>> effects;
    auto& effect = effects[name];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(url);
    }
    return *effect;
}

void play(const QString& name, const QUrl& url)
{
    played().append(name);
    QSoundEffect& effect = effectFor(name, url);
    // Never waits for the end: without an audio device the effect claims to play for ever.
    effect.stop();
    effect.play();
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

QStringList playedSounds()
{
    return played();
}

void clearPlayedSounds()
{
    played().clear();
}

void installSoundWarningFilter()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    previousHandler = qInstallMessageHandler(filterAudioMessages);
}

}  // namespace platform
