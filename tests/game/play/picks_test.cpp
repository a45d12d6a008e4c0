#include "game_fixture.h"

using namespace vext;
using namespace vext::test;

using Picks = GameTest;

namespace {
SurfaceRect progressBox(int j) {
    return {colour::red, colour::yellow, 290 + 50 * j, 2, 340 + 50 * j, 52};
}
} // namespace

TEST_F(Picks, ThreeCorrectPicksFillTheBarScoreAPointAndCoverTheRest) {
    startAtLevel(3);
    playToBoard({10, 20, 30});
    view.rects.clear();
    for (int word : {20, 10, 30}) game.ImgClick(slotOf(word));

    EXPECT_EQ(view.rects, (std::vector<SurfaceRect>{progressBox(1), progressBox(2), progressBox(3)}));
    EXPECT_EQ(view.sounds,
              Strings({path("Sounds/Drum1.wav"), path("Sounds/Drum1.wav"), path("Sounds/Drum1.wav")}));
    EXPECT_EQ(game.state().Score, 1);
    EXPECT_EQ(view.textOf(Ctl::LbCountRight), " 1 ");
    EXPECT_TRUE(view.shown(Ctl::ImgContin));
    int covered = 0;
    for (int k = 1; k <= 12; ++k) {
        const bool shownWord = game.state().ShownSet.contains(game.state().SlotWord[k]);
        EXPECT_EQ(wordIn(view, k) == 0, !shownWord) << "slot " << k;
        covered += wordIn(view, k) == 0;
    }
    EXPECT_EQ(covered, 9);
}

TEST_F(Picks, AWrongPickIsCoveredAtOnceAndCostsTheRoundsPoint) {
    startAtLevel(2);
    playToBoard({10, 20});
    game.ImgClick(slotOf(10));
    const int wrong = wrongSlot();
    game.ImgClick(wrong);
    EXPECT_EQ(wordIn(view, wrong), 0);
    EXPECT_EQ(view.sounds.back(), path("Sounds/Boing.wav"));
    EXPECT_FALSE(view.isEnabled(slot(wrong)));
    EXPECT_FALSE(view.shown(Ctl::ImgContin));

    game.ImgClick(slotOf(20));
    EXPECT_EQ(game.state().Score, 0);
    EXPECT_TRUE(view.shown(Ctl::ImgContin));
    EXPECT_EQ(wordIn(view, slotOf(10)), 10);
    EXPECT_EQ(wordIn(view, slotOf(20)), 20);
}

TEST_F(Picks, LateAndRepeatedClicksNeverChangeTheScore) {
    startAtLevel(1);
    playToBoard({7});
    game.ImgClick(slotOf(7));
    EXPECT_EQ(game.state().Score, 1); // one correct pick settles a level-1 round
    EXPECT_TRUE(view.shown(Ctl::ImgContin));

    const auto rects = view.rects.size();
    game.ImgClick(slotOf(7)); // already picked: nothing happens
    EXPECT_EQ(view.rects.size(), rects);
    EXPECT_EQ(view.sounds.size(), 1);

    const int late = wrongSlot();
    game.ImgClick(late); // after the round is settled: a wrong pick
    EXPECT_EQ(game.state().Misses, 1);
    EXPECT_EQ(view.sounds.back(), path("Sounds/Boing.wav"));
    EXPECT_FALSE(view.isEnabled(slot(late)));
    EXPECT_EQ(game.state().Score, 1);
    EXPECT_EQ(view.textOf(Ctl::LbCountRight), " 1 ");
}

TEST_F(Picks, AStickerComesAtTheRoundStartAfterItsPoint) {
    startAtLevel(1, "4\r\n6\r\n");
    playToBoard({7});
    game.ImgClick(slotOf(7));
    EXPECT_EQ(game.state().Score, 5);
    EXPECT_FALSE(view.shown(Ctl::imgS1));
    game.ImgContinClick();
    game.ImgVperiodClick();
    EXPECT_TRUE(view.shown(Ctl::imgS1));
    EXPECT_TRUE(game.state().Stars[1]);
}

TEST_F(Picks, At145PointsTheCardComesWithTheFanfareAndAClickPutsItAway) {
    startAtLevel(1, "144\r\n6\r\n");
    playToBoard({7});
    game.ImgClick(slotOf(7));
    game.ImgContinClick();
    EXPECT_EQ(game.state().Score, 145);

    // The smallest word of the board lands in slot 2, which lies under the card.
    random.queueWords({1});
    game.ImgVperiodClick();
    EXPECT_TRUE(view.shown(Ctl::imgWinWin));
    EXPECT_EQ(view.sounds.back(), path("Sounds/Drum2.wav"));
    EXPECT_TRUE(view.shown(Ctl::imgS28));

    game.imgWinWinClick();
    EXPECT_FALSE(view.shown(Ctl::imgWinWin));
    clock.advance(6000);
    game.ExposureTimer();
    ASSERT_EQ(slotOf(1), 2);
    game.ImgClick(2);
    EXPECT_EQ(game.state().Score, 146);
    EXPECT_TRUE(view.shown(Ctl::ImgContin));
}

TEST_F(Picks, TheCardStaysUpWhileTheWordsShowAndGoesWhenTheBoardComesSoNoPictureLiesUnderIt) {
    startAtLevel(1, "145\r\n6\r\n");
    random.queueWords({1});
    game.ImgVperiodClick();
    EXPECT_TRUE(view.shown(Ctl::imgWinWin));
    clock.advance(3000);
    game.Timer1Timer();
    EXPECT_TRUE(view.shown(Ctl::imgWinWin)); // still celebrating while the word is read
    clock.advance(3000);
    game.ExposureTimer();
    EXPECT_FALSE(view.shown(Ctl::imgWinWin));
    EXPECT_TRUE(view.shown(Ctl::Img2));
    game.ImgClick(slotOf(1));
    EXPECT_EQ(game.state().Score, 146);
}

TEST_F(Picks, TheScoreStopsAtItsTop) {
    startAtLevel(1, "2147483647\r\n6\r\n");
    playToBoard({7});
    game.ImgClick(slotOf(7));
    EXPECT_EQ(game.state().Score, 2147483647);
    EXPECT_EQ(view.textOf(Ctl::LbCountRight), " 2147483647 ");
}
