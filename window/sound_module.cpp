// The sound module: short WAV sounds through Qt Multimedia, each file loaded once and kept; and the
// computer's voice through Qt TextToSpeech.
#include "sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTextToSpeech>
#include <QUrl>
#include <QVoice>

#include <cstring>
#include <memory>

namespace {

// Effects are keyed by the path exactly as given, so two spellings of one file would make two
// effects. The hash holds bare pointers that belong to the player, which is why the destructor
// deletes them.
class EffectPlayer final : public vext::SoundPlayer {
  public:
    ~EffectPlayer() override { qDeleteAll(effects_); }
    void preload(const QString& path) override { effect(path); }
    void play(const QString& path) override {
        if (QSoundEffect* sound = effect(path)) sound->play();
    }
    void stop(const QString& path) override {
        // Looks in the hash directly rather than through effect(), so that stopping a file not yet
        // used does not load it.
        if (const auto found = effects_.constFind(path); found != effects_.constEnd()) (*found)->stop();
    }

  private:
    QSoundEffect* effect(const QString& path) {
        if (const auto found = effects_.constFind(path); found != effects_.constEnd()) return *found;
        if (!QFileInfo(path).isFile()) return nullptr; // tried again next time: the file may yet appear
        auto* sound = new QSoundEffect;
        sound->setSource(QUrl::fromLocalFile(path));
        effects_.insert(path, sound);
        return sound;
    }
    QHash<QString, QSoundEffect*> effects_;
};

// One word is tracked at a time: ticket_ holds its number until it ends, and 0 means nothing is
// being said, so callers need tickets other than 0.
class RussianVoice final : public vext::ComputerVoice {
  public:
    explicit RussianVoice(std::function<void(int)> finished) : finished_(std::move(finished)) {}

    QString open() override {
        QStringList engines = QTextToSpeech::availableEngines();
        // removeAll() gives the number removed, so the engine moves to the front only if it was
        // listed: flite, speechd becomes speechd, flite.
        if (engines.removeAll(QStringLiteral("speechd"))) engines.prepend(QStringLiteral("speechd"));
        for (const QString& engine : engines) {
            auto tts = std::make_unique<QTextToSpeech>(engine);
            for (const QLocale& locale : tts->availableLocales()) {
                if (locale.language() != QLocale::Russian) continue;
                tts->setLocale(locale);
                tts_ = std::move(tts);
                // The engine is also the context object, so the connection ends with it and the
                // lambda cannot outlive tts_.
                QObject::connect(tts_.get(), &QTextToSpeech::stateChanged, tts_.get(),
                                 [this](QTextToSpeech::State state) {
                                     if (state == QTextToSpeech::Speaking) {
                                         spoke_ = true;
                                     } else if (ticket_ != 0 && (spoke_ || state == QTextToSpeech::Error)) {
                                         // The ticket is cleared before the callback runs, so a
                                         // callback that calls say() at once keeps its new ticket.
                                         const int ended = ticket_;
                                         ticket_ = 0;
                                         finished_(ended);
                                     }
                                 });
                const QString voice = tts_->voice().name();
                return (voice.isEmpty() ? locale.nativeLanguageName() : voice) + QStringLiteral(" (") +
                       engine + QStringLiteral(")");
            }
        }
        return {};
    }
    void say(const QString& text, int ticket) override {
        // With no voice opened the word is reported as finished at once, so that the caller does
        // not wait for it.
        if (!tts_) return finished_(ticket);
        ticket_ = ticket;
        spoke_ = false;
        tts_->say(text);
        if (tts_->state() == QTextToSpeech::Error) {
            ticket_ = 0;
            finished_(ticket);
        }
    }
    void stop() override {
        // Cleared before the engine is stopped, so that the state change this causes is not
        // reported as a finished word.
        ticket_ = 0;
        if (tts_) tts_->stop();
    }

  private:
    std::function<void(int)> finished_;
    std::unique_ptr<QTextToSpeech> tts_;
    int ticket_ = 0; // what is being said; 0 for nothing
    bool spoke_ = false;
};

// The default input through QAudioSource in pull mode: what the device has captured is read at
// each take(), on the window's thread (its event loop runs the source).
class Microphone final : public vext::SoundInput {
  public:
    ~Microphone() override { stop(); }
    int start(int samplesPerSecond) override {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) return 0;
        QAudioFormat format;
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        format.setSampleRate(samplesPerSecond);
        // A device that has not the rate asked for may have its own, mono 16-bit.
        if (!device.isFormatSupported(format)) format.setSampleRate(device.preferredFormat().sampleRate());
        // Asked for 16000 where the device prefers 48000, the format is now mono 16-bit at 48000;
        // if that is refused too, there is no input.
        if (!device.isFormatSupported(format)) return 0;
        source_ = std::make_unique<QAudioSource>(device, format);
        input_ = source_->start();
        if (!input_ || source_->error() != QAudio::NoError) {
            stop();
            return 0;
        }
        // The rate may differ from the one asked for, so the caller must interpret the samples by
        // this value.
        return format.sampleRate();
    }
    std::vector<std::int16_t> take() override {
        std::vector<std::int16_t> samples;
        if (!input_) return samples;
        const QByteArray bytes = input_->readAll();
        samples.resize(static_cast<std::size_t>(bytes.size()) / 2); // Int16 in the machine's order
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        return samples;
    }
    void stop() override {
        if (source_) source_->stop();
        // The device belongs to the source, so the pointer is dropped before the source is
        // destroyed; take() then returns nothing. Calling this without a source does no harm.
        input_ = nullptr;
        source_.reset();
    }

  private:
    std::unique_ptr<QAudioSource> source_;
    QIODevice* input_ = nullptr; // the source's own
};

} // namespace

// C linkage keeps the exported name plain: it must match kMakeSoundInput, by which the window
// looks it up at run time.
extern "C" Q_DECL_EXPORT vext::SoundInput* vext_make_sound_input() {
    return new Microphone;
}

extern "C" Q_DECL_EXPORT vext::SoundPlayer* vext_make_sound_player() {
    return new EffectPlayer;
}

extern "C" Q_DECL_EXPORT vext::ComputerVoice* vext_make_computer_voice(std::function<void(int)> finished) {
    return new RussianVoice(std::move(finished));
}
