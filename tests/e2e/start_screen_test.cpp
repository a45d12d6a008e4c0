// The program as it opens: full screen, green, the two profiles and the exit button, nothing else;
// and the shortest visit, choosing the boy and leaving at once.
#include "game_on_screen.h"

namespace e2e {
namespace {

using StartScreen = GameOnScreen;

TEST_F(StartScreen, WindowCoversTheScreenInGreenWithTheTwoProfilesAndTheExitButtonOnly) {
    startGame();
    const QImage s = x_->screenshot();
    ASSERT_EQ(s.size(), QSize(kScreenWidth, kScreenHeight));

    // Without a window manager the bare root window is black: green everywhere outside the three
    // controls means the window covers the whole screen and shows nothing else.
    int notGreen = 0;
    QPoint firstOff(-1, -1);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const QPoint p(x, y);
            if (screen::kExit.contains(p) || screen::kGirl.contains(p) || screen::kBoy.contains(p)) continue;
            if (s.pixel(p) != screen::kGreen && notGreen++ == 0) firstOff = p;
        }
    EXPECT_EQ(notGreen, 0) << "first pixel off the green background at " << firstOff.x() << ","
                           << firstOff.y();

    // The profile pictures fill their boxes from the top-left corner.
    EXPECT_GT(screen::shareOtherThan(s, QRect(408, 176, 198, 190), screen::kGreen), 0.5);
    EXPECT_GT(screen::shareOtherThan(s, QRect(832, 176, 195, 190), screen::kGreen), 0.5);
    // The exit button: a light face with its dark caption.
    EXPECT_LT(screen::shareOf(s, screen::kExit, screen::kGreen), 0.02); // rounded corners only
    int dark = 0;
    for (int y = screen::kExit.top(); y <= screen::kExit.bottom(); ++y)
        for (int x = screen::kExit.left(); x <= screen::kExit.right(); ++x)
            dark += qGray(s.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "no caption on the exit button";
}

TEST_F(StartScreen, BoyChosenWithoutAProgressFileLeavesWithScoreZeroAndEightSecondsSaved) {
    startGame();
    click(screen::kBoy);
    waitFor(
        [](const QImage& s) {
            return screen::gone(s, screen::kGirl) && screen::shown(s, screen::kBoy) &&
                   screen::shown(s, screen::swatch(1)) && screen::shown(s, screen::swatch(4));
        },
        "level swatches with the boy");

    ASSERT_TRUE(askToLeave()) << "no question box after the exit button";
    ASSERT_TRUE(x_->key(QStringLiteral("Return"))); // the default answer is "Да"
    EXPECT_EQ(game_->waitForExit(5000), 0) << game_->output().toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Tu.txt")), QByteArray("0\r\n8\r\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Ki.txt"))));
}

} // namespace
} // namespace e2e
