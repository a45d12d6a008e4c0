/*
 * Checks how choosing a player loads the two-line progress file, score then exposure seconds, and
 * how leaving writes it back. Control goes from start to girlClicked (Ki.txt) or boyClicked
 * (Tu.txt); a missing file means a new player, while a damaged one brings an error box and holds
 * back the level bars. exitClicked asks first and then saves, and a failed save leads to a second
 * question. The files are real ones on disk, so the tests compare their bytes as well as the
 * game's state and the view.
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
        // A pointer to the click handler, so that one loop body can choose either player.
        void (Game::*choose)();
        int profile, exposure;
        Ctl stays, hidden;
    };
    for (const Case& c : {Case{&Game::girlClicked, 1, 6, Ctl::GirlPicture, Ctl::BoyPicture},
                          Case{&Game::boyClicked, 2, 8, Ctl::BoyPicture, Ctl::GirlPicture}}) {
        SCOPED_TRACE(c.profile);
        GameWorld t;
        ASSERT_TRUE(t.game.start());
        (t.game.*c.choose)();
        EXPECT_EQ(t.game.state().profile, c.profile);
        EXPECT_EQ(t.game.state().score, 0);
        EXPECT_EQ(t.game.state().exposure, c.exposure);
        EXPECT_TRUE(t.view.shown(c.stays));
        EXPECT_FALSE(t.view.shown(c.hidden));
        EXPECT_TRUE(t.view.shown(Ctl::LevelSwatch5));
    }
}

TEST_F(Profiles, ChoosingTheGirlWithASavedFileShowsHerStickersAndTheSwatches) {
    writeFile("Ki.txt", "23\r\n10\r\n");
    ASSERT_TRUE(game.start());
    game.girlClicked();
    EXPECT_EQ(game.state().score, 23);
    EXPECT_EQ(game.state().exposure, 10);
    // 23 points give 23 / 5 = 4 stickers. The flags are checked up to 32, past the 28 stickers of
    // the row, so none may be set beyond it.
    for (int k = 1; k <= 32; ++k) EXPECT_EQ(game.state().stars[static_cast<std::size_t>(k)], k <= 4) << k;
    // The whole list is compared, so a control that shows too early, such as an exposure button
    // before a level is chosen, fails here too.
    EXPECT_EQ(view.visibleControls(),
              std::vector<Ctl>({Ctl::ExitButton, Ctl::LevelSwatch1, Ctl::LevelSwatch2, Ctl::LevelSwatch3,
                                Ctl::LevelSwatch4, Ctl::LevelSwatch5, Ctl::GirlPicture, Ctl::Sticker1,
                                Ctl::Sticker2, Ctl::Sticker3, Ctl::Sticker4, Ctl::ChangePlayerButton}));
}

TEST_F(Profiles, StickersFollowTheScoreWithinTheRowOf28) {
    struct Case {
        std::string file;
        int stickers;
    };
    // One sticker for each full 5 points: 4 gives none, 5 gives one, 23 gives four and 140 fills
    // the row. From 145 on the division passes 28 and is capped, and a negative score gives none.
    const Case cases[] = {{"0\r\n6\r\n", 0},    {"4\r\n6\r\n", 0},    {"5\r\n6\r\n", 1},
                          {"23\r\n6\r\n", 4},   {"140\r\n6\r\n", 28}, {"145\r\n6\r\n", 28},
                          {"150\r\n6\r\n", 28}, {"170\r\n6\r\n", 28}, {"-5\r\n6\r\n", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new world for each case, so no file or chosen player carries over from the case
        // before.
        GameWorld t;
        t.writeFile("Ki.txt", c.file);
        ASSERT_TRUE(t.game.start());
        t.game.girlClicked();
        for (int k = 1; k <= 28; ++k) EXPECT_EQ(t.view.shown(sticker(k)), k <= c.stickers) << k;
        EXPECT_FALSE(t.view.shown(Ctl::CardPicture)); // the card comes only at a round start
        EXPECT_TRUE(t.view.errors.empty());
    }
}

TEST_F(Profiles, AZeroExposureGivesTheDefault) {
    // The boy's default is 8, so the 0 in the file must be replaced and not kept as a round of no
    // length; it is not reported as an error either.
    writeFile("Tu.txt", "0\r\n0\r\n");
    ASSERT_TRUE(game.start());
    game.boyClicked();
    EXPECT_EQ(game.state().exposure, 8);
    EXPECT_TRUE(view.errors.empty());
}

// A file a parent could still mend by hand: one box naming the file and the bad text, the level
// bars do not come, and nothing is wrapped around or taken for a blank.
TEST_F(Profiles, AHostileProgressFileGivesOneBoxAndIsNeverReadAsAnotherNumber) {
    struct Case {
        const char* name;
        std::string file;
        const char* named; // in the box
        int score;         // in force after the box
    };
    // The strings that hold a NUL are built with an explicit length, because a plain literal would
    // end at that byte. In the 70000 case the first line is good, so its 7 stays in force while
    // the exposure is refused; cut to 16 bits it would have passed as 70000 - 65536 = 4464.
    // Control bytes appear in the box as "?", which is why "2?" and "5?" are expected.
    const Case cases[] = {
        {"letters", "12abc\r\n10\r\n", "12abc", 0},
        {"negative exposure", "0\r\n-3\r\n", "-3", 0},
        {"exposure past 16 bits", "7\r\n70000\r\n", "70000", 7},
        {"a NUL inside the score", std::string("2\0 3\r\n6\r\n", 8), "«2?»", 0},
        {"a form feed", "5\f\r\n6\r\n", "5?", 0},
        {"ten megabytes of digits", std::string(10u << 20, '7'), "7777777", 0},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "PNG", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld t;
        t.writeFile("Ki.txt", c.file);
        ASSERT_TRUE(t.game.start());
        t.game.girlClicked();
        // Stops the test here when the count differs, since the lines below read element 0.
        ASSERT_EQ(t.view.errors.size(), 1u);
        EXPECT_THAT(t.view.errors[0], HasSubstr("Ki.txt"));
        EXPECT_THAT(t.view.errors[0], HasSubstr(c.named));
        EXPECT_THAT(t.view.errors[0], HasSubstr("«Ki.txt.old»"));
        EXPECT_EQ(t.game.state().score, c.score);
        EXPECT_EQ(t.game.state().exposure, 6); // as before the choice
        EXPECT_FALSE(t.view.shown(Ctl::LevelSwatch1));
    }
}

// Leaving saves over an unreadable file only after keeping its bytes beside it, and never over an
// older copy.
TEST_F(Profiles, AnUnreadableFileIsKeptBesideBeforeTheFirstSaveOverIt) {
    const std::string broken = "12abc\r\n10\r\n";
    writeFile("Ki.txt", broken);
    writeFile("Ki.txt.old", "an older copy");
    ASSERT_TRUE(game.start());
    game.girlClicked();
    // The name ending in .old is taken by the older copy, so the next free one is announced at the
    // choice, before anything is written.
    EXPECT_THAT(view.errors.at(0), HasSubstr("«Ki.txt.old2»"));
    game.exitClicked();
    EXPECT_TRUE(view.closed);
    // The unreadable score counts as 0 and the exposure is still 6, so this is what the save
    // writes once the broken bytes are kept.
    EXPECT_EQ(readFile("Ki.txt"), "0\r\n6\r\n");
    EXPECT_EQ(readFile("Ki.txt.old2"), broken);
    EXPECT_EQ(readFile("Ki.txt.old"), "an older copy");
}

TEST_F(Profiles, AReadableFileIsSavedOverWithoutACopy) {
    writeFile("Ki.txt", "3\r\n4\r\n");
    ASSERT_TRUE(game.start());
    game.girlClicked();
    game.exitClicked();
    EXPECT_EQ(readFile("Ki.txt"), "3\r\n4\r\n");
    EXPECT_FALSE(exists("Ki.txt.old"));
}

TEST_F(Profiles, ABrokenNumberStopsTheChoiceWithOneErrorNamingTheFile) {
    writeFile("Ki.txt", "12abc\r\n10\r\n");
    ASSERT_TRUE(game.start());
    game.girlClicked();
    ASSERT_EQ(view.errors.size(), 1);
    EXPECT_THAT(view.errors[0], HasSubstr("Ki.txt"));
    EXPECT_THAT(view.errors[0], HasSubstr("12abc"));
    // The girl counts as chosen although her score was not read, so leaving will save for her.
    // Both pictures stay up, and a file that is a folder behaves differently: there the profile
    // remains 0.
    EXPECT_EQ(game.state().profile, 1);
    EXPECT_EQ(game.state().score, 0);
    EXPECT_FALSE(view.shown(Ctl::LevelSwatch1));
    EXPECT_TRUE(view.shown(Ctl::GirlPicture));
    EXPECT_TRUE(view.shown(Ctl::BoyPicture));
}

TEST_F(Profiles, LeavingWithYesSavesTheProfileByteForByteAndCloses) {
    writeFile("Tu.txt", "17\r\n4\r\n");
    ASSERT_TRUE(game.start());
    game.boyClicked();
    game.level2Clicked();
    // The button's number is not its time: button 6 stands for 2 seconds, which is the second line
    // of the saved file below.
    game.exposure6Clicked(); // "2"
    game.exitClicked();
    EXPECT_EQ(view.questions, Strings({std::string("Вы действительно хотите выйти?")}));
    EXPECT_EQ(readFile("Tu.txt"), std::string("17\r\n2\r\n"));
    EXPECT_TRUE(view.closed);
    // Only the chosen player's file is written.
    EXPECT_FALSE(exists("Ki.txt"));
}

TEST_F(Profiles, LeavingWithNoChangesNothing) {
    writeFile("Ki.txt", "23\r\n10\r\n");
    ASSERT_TRUE(game.start());
    game.girlClicked();
    // Makes the state differ from the file, so a save made in spite of the "no" would show as 24
    // on disk.
    game.state().score = 24;
    view.answer = false;
    game.exitClicked();
    EXPECT_EQ(readFile("Ki.txt"), std::string("23\r\n10\r\n"));
    EXPECT_FALSE(view.closed);
}

TEST_F(Profiles, LeavingBeforeAProfileIsChosenWritesNoFile) {
    ASSERT_TRUE(game.start());
    game.exitClicked();
    EXPECT_TRUE(view.closed);
    EXPECT_FALSE(exists("Ki.txt"));
    EXPECT_FALSE(exists("Tu.txt"));
    EXPECT_TRUE(view.errors.empty());
}

#ifdef __unix__
// Writing fails here through the file size limit, which holds for root too.
TEST_F(Profiles, AFailedSaveKeepsTheOldFileWholeAndLetsThePlayerStayOrLeaveWithoutSaving) {
    writeFile("Ki.txt", "5\r\n6\r\n");
    ASSERT_TRUE(game.start());
    game.girlClicked();
    // Seven digits, more than the 4 bytes the limit below lets a file grow to, so the save cannot
    // finish.
    game.state().score = 1234567;

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard one is kept, because an ordinary process could not
    // raise it again afterwards.
    rlimit tiny = old;
    tiny.rlim_cur = 4;
    // Going past the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // the write returns an error that the game can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    view.answers = {true, false}; // leave? yes; leave without saving? no
    game.exitClicked();
    view.answers = {true, true}; // and once more, leaving without saving
    game.exitClicked();
    // The limit holds for the whole process, so it is put back before the checks and before later
    // tests write files of their own.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(view.questions,
              Strings({kExitQuestion, kLeaveUnsavedQuestion, kExitQuestion, kLeaveUnsavedQuestion}));
    using enum View::Answer; // leaving without saving is never what Enter does
    EXPECT_EQ(view.defaults, std::vector<View::Answer>({Yes, No, Yes, No}));
    // One box for each of the two attempts to save.
    ASSERT_EQ(view.errors.size(), 2u);
    EXPECT_THAT(view.errors[0], HasSubstr("Ki.txt"));
    EXPECT_THAT(view.errors[0], HasSubstr("диск заполнен"));
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(readFile("Ki.txt"), "5\r\n6\r\n");
    int kiFiles = 0; // no stray temporary file
    // A leftover beside the progress file would share its first letters and raise the count above
    // 1.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        kiFiles += e.path().filename().string().starts_with("Ki");
    EXPECT_EQ(kiFiles, 1);
}
#endif

// A progress file that is a folder is not taken for a new player (whose score would be saved over
// it): one box names it and says why in Russian, nobody is chosen, the other player can still play,
// and leaving leaves the folder as it was, with no copy and no second box.
TEST_F(Profiles, AProgressFileThatIsAFolderIsToldAtTheChoiceAndLeftAsItWas) {
    std::filesystem::create_directories(fsPath("Ki.txt/notes"));
    // A file inside makes the folder non-empty, so its bytes can prove at the end that nothing was
    // replaced or moved.
    writeFile("Ki.txt/notes/a", "a parent's note");
    ASSERT_TRUE(game.start());
    game.girlClicked();
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.errors[0], "Файл «Ki.txt»: счёт не прочитан (это папка, а не файл).");
    EXPECT_EQ(game.state().profile, 0);
    EXPECT_FALSE(view.shown(Ctl::LevelSwatch1));
    EXPECT_TRUE(view.shown(Ctl::GirlPicture));
    EXPECT_TRUE(view.shown(Ctl::BoyPicture));

    // The failed choice must not block this one: the boy has no file and starts as a new player,
    // hence the 0 and 8 saved below.
    game.boyClicked();
    EXPECT_TRUE(view.shown(Ctl::LevelSwatch1));
    game.exitClicked();
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.questions, Strings({kExitQuestion}));
    EXPECT_EQ(readFile("Tu.txt"), "0\r\n8\r\n");
    EXPECT_EQ(readFile("Ki.txt/notes/a"), "a parent's note");
    EXPECT_FALSE(exists("Ki.txt.old"));
}

TEST_F(Profiles, TheBoardCanComeUpWhileTheExitQuestionIsOpen) {
    startAtLevel(1);
    random.queueWords({3});
    game.startClicked();
    view.answer = false;
    // Runs inside exitClicked, while the question waits for its answer. The clock passes the 6
    // seconds of exposure and only secondTick is called, so the tick itself has to notice that the
    // time is up and bring the board.
    view.duringAsk = [&] {
        clock.advance(6000);
        game.secondTick();
    };
    game.exitClicked();
    // The answer was "no", so the game goes on with the board that came up meanwhile, and
    // returning from the question must not bring the words back.
    EXPECT_TRUE(view.shown(Ctl::Slot1));
    EXPECT_FALSE(view.shown(Ctl::WordBox1));
}

TEST_F(Profiles, ThePressedExposureButtonIsTheExposureInForce) {
    struct Case {
        const char* file;
        Ctl pressed; // ExitButton: none of the buttons
    };
    // Buttons 2, 6 and 5 stand for 6, 2 and 12 seconds. 7 is a valid time without a button, so it
    // is kept and none looks pressed.
    const Case cases[] = {{"3\r\n6\r\n", Ctl::ExposureButton2},
                          {"3\r\n2\r\n", Ctl::ExposureButton6},
                          {"3\r\n12\r\n", Ctl::ExposureButton5},
                          {"3\r\n7\r\n", Ctl::ExitButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameWorld t;
        t.startAtLevel(1, c.file);
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(t.view.isPressed(speedButton(n)), speedButton(n) == c.pressed) << n;
        // Starting from each case, the one without a pressed button included, a click must leave
        // button 3 as the only one pressed.
        t.game.click(Ctl::ExposureButton3); // "8"
        EXPECT_EQ(t.game.state().exposure, 8);
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(t.view.isPressed(speedButton(n)), n == 3) << n;
    }
}
