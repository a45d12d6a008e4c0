// Plays many rounds in the real window and measures what the child sees: how long the words
// really stay up against the exposure chosen, and how long the board takes to paint once the
// words are hidden.
//
//   exposure_bench [--rounds N] [--exposures 2,4,6] [--content DIR]
//
// Runs on any Qt platform (offscreen by default). Prints one line per exposure setting.
#include "disk_files.h"
#include "game.h"
#include "game_form.h"
#include "headless_setup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace vext;

namespace {

// Notes the first paint of the word box, its hiding, and the board's first paint, on one clock.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QElapsedTimer& clock) : clock_(clock) {}
    // Must run before each round: setting the marks back to -1 lets the next round record its own
    // first events. It doesn't install the filter; main does that once for the widgets.
    void arm(QWidget* words, QWidget* boardPicture) {
        words_ = words;
        board_ = boardPicture;
        wordsPainted = hidden = boardPainted = -1;
    }
    // A filter sees an event before the widget handles it, so each mark is the moment just before
    // the painting or hiding is processed. Returning false lets the event go on to its widget.
    bool eventFilter(QObject* o, QEvent* e) override {
        const qint64 now = clock_.nsecsElapsed();
        if (o == words_ && e->type() == QEvent::Paint && wordsPainted < 0) wordsPainted = now;
        if (o == words_ && e->type() == QEvent::Hide && hidden < 0) hidden = now;
        // Paints of the board before the words are hidden don't count, so boardPainted is never
        // earlier than hidden.
        if (o == board_ && e->type() == QEvent::Paint && hidden >= 0 && boardPainted < 0) boardPainted = now;
        return false;
    }
    // Nanoseconds on the shared clock; -1 means not seen since the last arm().
    qint64 wordsPainted = -1, hidden = -1, boardPainted = -1;

  private:
    QElapsedTimer& clock_;
    QWidget* words_ = nullptr;
    QWidget* board_ = nullptr;
};

// Runs the event loop until done() holds, sleeping between events instead of spinning. Both the
// condition and the time limit are looked at again after each batch of events.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Clicks the middle of the control, but at most 20 pixels down: at height 30 that is y = 15, at
// height 200 it is y = 20.
void click(GameForm& form, Ctl c) {
    QWidget* w = form.control(c);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, std::min(w->height() / 2, 20)));
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper middle value: of
// four, the third.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const HeadlessSetup headless;
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addOption({"rounds", "Rounds per exposure setting.", "N", "3"});
    cli.addOption({"exposures", "Exposure settings in seconds.", "LIST", "2,4,6,8,10,12"});
    cli.addOption({"content", "Game folder with the word list and pictures.", "DIR", VEXT_CONTENT_DIR});
    cli.addHelpOption();
    cli.process(app);

    GameForm form;
    form.resize(1366, 768);
    SteadyClock clock;
    SystemWallClock wallClock;
    // A fixed seed, so that runs don't differ by their seed.
    SeededRandom random(12345);
    // A copy of the content: the rounds played go into the player's history, never into the source.
    QTemporaryDir folder;
    std::error_code copied;
    std::filesystem::copy(cli.value("content").toStdString(), folder.path().toStdString(),
                          std::filesystem::copy_options::recursive, copied);
    if (copied) return 1;
    DiskFiles files(folder.path().toStdString());
    Game game(form.view(), clock, random, files, wallClock);
    form.attach(game);
    if (!game.start()) return 1;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    click(form, Ctl::BoyPicture);
    // The level picked here goes with WordBox3, the box watched below.
    click(form, Ctl::LevelSwatch3);

    QElapsedTimer stopwatch;
    stopwatch.start();
    PaintWatch watch(stopwatch);
    form.control(Ctl::WordBox3)->installEventFilter(&watch);
    for (int k = 1; k <= 12; ++k) form.control(slot(k))->installEventFilter(&watch);

    QTextStream out(stdout);
    out << "exposure  rounds  median exposure error  worst exposure error  median hide->board paint  worst\n";
    const int rounds = cli.value("rounds").toInt();
    for (const QString& setting : cli.value("exposures").split(',')) {
        const int seconds = setting.toInt();
        std::vector<double> errors, boardLatency;
        for (int r = 0; r < rounds; ++r) {
            // Set anew before every round, so the setting under test holds whatever the last round
            // left in the state.
            game.state().exposure = static_cast<std::uint16_t>(seconds);
            // Armed before the click, so that no event the click causes is missed.
            watch.arm(form.control(Ctl::WordBox3), form.control(Ctl::Slot5));
            click(form, Ctl::StartPicture);
            // The limit grows with the exposure: 4 s allows 9,000 ms.
            if (!waitFor([&] { return watch.boardPainted >= 0; }, seconds * 1000 + 5000)) {
                out << "the board did not come up\n";
                return 1;
            }
            // Nanoseconds to milliseconds, less the exposure chosen. Painted at 1,000 ms and
            // hidden at 5,012 ms with 4 s chosen gives +12; a negative error means the words went
            // too early.
            errors.push_back(double(watch.hidden - watch.wordsPainted) / 1e6 - seconds * 1000.0);
            boardLatency.push_back(double(watch.boardPainted - watch.hidden) / 1e6);
            // Clicks just the slots whose word was among those shown, playing the round through
            // without a wrong choice.
            for (int k = 1; k <= 12; ++k)
                if (game.state().shownSet.contains(game.state().slotWord[static_cast<std::size_t>(k)]))
                    click(form, slot(k));
            waitFor([&] { return form.control(Ctl::NextPicture)->isVisible(); }, 2000);
            click(form, Ctl::NextPicture);
        }
        // Furthest from zero, sign kept: of -3, 12 and -15 it gives -15. The list must not be
        // empty, so at least one round is needed.
        auto worst = [](const std::vector<double>& v) {
            return *std::max_element(v.begin(), v.end(),
                                     [](double a, double b) { return std::abs(a) < std::abs(b); });
        };
        out << QString("%1 s  %2  %3 ms  %4 ms  %5 ms  %6 ms\n")
                   .arg(seconds, 3)
                   .arg(rounds, 6)
                   .arg(median(errors), 20, 'f', 1)
                   .arg(worst(errors), 20, 'f', 1)
                   .arg(median(boardLatency), 24, 'f', 1)
                   .arg(worst(boardLatency), 5, 'f', 1);
        // Shows each setting's line as soon as its rounds are over.
        out.flush();
    }
    return 0;
}
