/*
 * Checks how choosing one of two profiles sets the score, exposure, stickers and visible controls,
 * and how leaving writes the profile back. A saved file holds the score on its first line and the
 * exposure on its second; Ki.txt goes with ImgGam1Click and Tu.txt with imgGam2Click. Tests that
 * do not begin with startAtLevel call FormCreate before the choosing click, then read game.state()
 * and what the view recorded. Table tests build a GameWorld for each case, so no score or file
 * carries over from one case to the next.
 */
#include "game_fixture.h"

#include <csignal>
#ifdef __unix__
#include <sys/resource.h>
#endif

using namespace vext;
using namespace vext::test;

using Profiles = GameTest;

TEST_F(Profiles, ANewPlayerStartsAtZeroWithTheProfilesDefaultExposure) {
    struct Case {
        // A pointer to member, so that both choosing clicks run through the same checks.
        void (Game::*choose)();
        int profile, exposure;
        Ctl stays, hidden;
    };
    for (const Case& c : {Case{&Game::ImgGam1Click, 1, 6, Ctl::ImgGam1, Ctl::imgGam2},
                          Case{&Game::imgGam2Click, 2, 8, Ctl::imgGam2, Ctl::ImgGam1}}) {
        SCOPED_TRACE(c.profile);
        GameWorld t;
        ASSERT_TRUE(t.game.FormCreate());
        (t.game.*c.choose)();
        EXPECT_EQ(t.game.state().Profile, c.profile);
        EXPECT_EQ(t.game.state().Score, 0);
        EXPECT_EQ(t.game.state().Exposure, c.exposure);
        EXPECT_TRUE(t.view.shown(c.stays));
        EXPECT_FALSE(t.view.shown(c.hidden));
        EXPECT_TRUE(t.view.shown(Ctl::LbU5));
    }
}

TEST_F(Profiles, ChoosingTheGirlWithASavedFileShowsHerStickersAndTheSwatches) {
    writeFile("Ki.txt", "23\r\n10\r\n");
    ASSERT_TRUE(game.FormCreate());
    game.ImgGam1Click();
    EXPECT_EQ(game.state().Score, 23);
    EXPECT_EQ(game.state().Exposure, 10);
    // One sticker for each five whole points: 23 / 5 gives 4, so entries 5 to 32 must be off.
    for (int k = 1; k <= 32; ++k) EXPECT_EQ(game.state().Stars[static_cast<std::size_t>(k)], k <= 4) << k;
    // Compares the whole list, so an extra visible control fails as surely as a missing one;
    // imgGam2 must be gone.
    EXPECT_EQ(view.visibleControls(),
              std::vector<Ctl>({Ctl::BitBExit, Ctl::LbU1, Ctl::LbU2, Ctl::LbU3, Ctl::LbU4, Ctl::LbU5,
                                Ctl::ImgGam1, Ctl::imgS1, Ctl::imgS2, Ctl::imgS3, Ctl::imgS4}));
}

TEST_F(Profiles, StickersFollowTheScoreWithinTheRowOf28) {
    struct Case {
        std::string file;
        int stickers;
    };
    // Score / 5 rounded down, held between 0 and 28: 4 gives none, 140 gives exactly 28, and 145
    // would give 29 but stays at 28.
    const Case cases[] = {{"0\r\n6\r\n", 0},    {"4\r\n6\r\n", 0},    {"5\r\n6\r\n", 1},
                          {"23\r\n6\r\n", 4},   {"140\r\n6\r\n", 28}, {"145\r\n6\r\n", 28},
                          {"150\r\n6\r\n", 28}, {"170\r\n6\r\n", 28}, {"-5\r\n6\r\n", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameWorld t;
        t.writeFile("Ki.txt", c.file);
        ASSERT_TRUE(t.game.FormCreate());
        t.game.ImgGam1Click();
        for (int k = 1; k <= 28; ++k) EXPECT_EQ(t.view.shown(sticker(k)), k <= c.stickers) << k;
        EXPECT_FALSE(t.view.shown(Ctl::imgWinWin)); // the card comes only at a round start
        EXPECT_TRUE(t.view.errors.empty());
    }
}

TEST_F(Profiles, AZeroExposureGivesTheDefaultAndExposureIsKeptIn16Bits) {
    writeFile("Tu.txt", "0\r\n0\r\n");
    ASSERT_TRUE(game.FormCreate());
    game.imgGam2Click();
    EXPECT_EQ(game.state().Exposure, 8);
    // 65540 - 65536 = 4, which is not zero, so the default of 8 does not step in. Choosing again
    // in the same game reads the file afresh.
    writeFile("Tu.txt", "0\r\n65540\r\n");
    game.imgGam2Click();
    EXPECT_EQ(game.state().Exposure, 4);
}

TEST_F(Profiles, ABrokenNumberStopsTheChoiceWithOneErrorNamingTheFile) {
    writeFile("Ki.txt", "12abc\r\n10\r\n");
    ASSERT_TRUE(game.FormCreate());
    game.ImgGam1Click();
    ASSERT_EQ(view.errors.size(), 1);
    EXPECT_THAT(view.errors[0], HasSubstr("Ki.txt"));
    EXPECT_THAT(view.errors[0], HasSubstr("12abc"));
    // The profile is already set when the bad score line stops the choice; the score stays 0 and
    // both pictures stay up.
    EXPECT_EQ(game.state().Profile, 1);
    EXPECT_EQ(game.state().Score, 0);
    EXPECT_FALSE(view.shown(Ctl::LbU1));
    EXPECT_TRUE(view.shown(Ctl::ImgGam1));
    EXPECT_TRUE(view.shown(Ctl::imgGam2));
}

TEST_F(Profiles, LeavingWithYesSavesTheProfileByteForByteAndCloses) {
    writeFile("Tu.txt", "17\r\n4\r\n");
    ASSERT_TRUE(game.FormCreate());
    game.imgGam2Click();
    game.LbU2Click();
    game.SpeedButton6Click(); // "2"
    game.BitBExitClick();
    EXPECT_EQ(view.questions, Strings({std::string("Вы действительно хотите выйти?")}));
    // The score line is unchanged and only the exposure goes from 4 to 2; the line ends are
    // compared too.
    EXPECT_EQ(readFile("Tu.txt"), std::string("17\r\n2\r\n"));
    EXPECT_TRUE(view.closed);
    EXPECT_FALSE(exists("Ki.txt"));
}

TEST_F(Profiles, LeavingWithNoChangesNothing) {
    writeFile("Ki.txt", "23\r\n10\r\n");
    ASSERT_TRUE(game.FormCreate());
    game.ImgGam1Click();
    // Differs from the 23 in the file, so a save made despite the answer no would show in the
    // bytes.
    game.state().Score = 24;
    view.answer = false;
    game.BitBExitClick();
    EXPECT_EQ(readFile("Ki.txt"), std::string("23\r\n10\r\n"));
    EXPECT_FALSE(view.closed);
}

TEST_F(Profiles, LeavingBeforeAProfileIsChosenWritesNoFile) {
    ASSERT_TRUE(game.FormCreate());
    game.BitBExitClick();
    EXPECT_TRUE(view.closed);
    EXPECT_FALSE(exists("Ki.txt"));
    EXPECT_FALSE(exists("Tu.txt"));
    EXPECT_TRUE(view.errors.empty());
}

#ifdef __unix__
// Writing fails here through the file size limit, which holds for root too.
TEST_F(Profiles, AFailedSaveKeepsTheOldFileWholeAndTheWindowOpen) {
    writeFile("Ki.txt", "5\r\n6\r\n");
    ASSERT_TRUE(game.FormCreate());
    game.ImgGam1Click();
    game.state().Score = 1234567;

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be put back
    // without privileges.
    tiny.rlim_cur = 4;
    // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
    // the write fail with an error the game can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    game.BitBExitClick();
    // Put back before the checks, because the limit holds for the whole process and would also hit
    // later writes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readFile("Ki.txt"), std::string("5\r\n6\r\n"));
    ASSERT_EQ(view.errors.size(), 1);
    EXPECT_THAT(view.errors[0], HasSubstr("Ki.txt"));
    EXPECT_FALSE(view.closed);
    int kiFiles = 0; // no stray temporary file
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        kiFiles += e.path().filename().string().starts_with("Ki");
    EXPECT_EQ(kiFiles, 1);
}
#endif

TEST_F(Profiles, TheBoardCanComeUpWhileTheExitQuestionIsOpen) {
    startAtLevel(1);
    random.queueWords({3});
    game.ImgVperiodClick();
    view.answer = false;
    // Runs the timer while BitBExitClick still waits for its answer, so the round moves on inside
    // that call.
    view.duringAsk = [&] {
        clock.advance(6000);
        game.Timer1Timer();
    };
    game.BitBExitClick();
    EXPECT_TRUE(view.shown(Ctl::Img1));
    EXPECT_FALSE(view.shown(Ctl::EdW1));
}

TEST_F(Profiles, ThePressedExposureButtonIsTheExposureInForce) {
    struct Case {
        const char* file;
        Ctl pressed; // BitBExit: none of the buttons
    };
    // No button stands for 7, so BitBExit, which speedButton(n) does not match, makes all six
    // expect to be unpressed.
    const Case cases[] = {{"3\r\n6\r\n", Ctl::SpeedButton2},
                          {"3\r\n2\r\n", Ctl::SpeedButton6},
                          {"3\r\n12\r\n", Ctl::SpeedButton5},
                          {"3\r\n7\r\n", Ctl::BitBExit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameWorld t;
        t.startAtLevel(1, c.file);
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(t.view.isPressed(speedButton(n)), speedButton(n) == c.pressed) << n;
        // Pressed from each starting exposure, 7 included, so the earlier button must also come
        // up.
        t.game.click(Ctl::SpeedButton3); // "8"
        EXPECT_EQ(t.game.state().Exposure, 8);
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(t.view.isPressed(speedButton(n)), n == 3) << n;
    }
}
