/*
 * Plays rounds against a scripted clock, random source and view, and checks what clicks on the
 * board do to the score, sounds, covers, stickers and card. A test loads a player with
 * startAtLevel, whose optional text holds the saved score and then the exposure in seconds, and
 * reaches the twelve slots through playToBoard or by driving the start and the clock itself. Slots
 * are looked up by word with slotOf, since the board is dealt at random.
 */
#include "game_fixture.h"

using namespace vext;
using namespace vext::test;

using Picks = GameTest;

namespace {
// Boxes count from 1 and are 50 wide: box 1 spans 340 to 390 and box 3 ends at 490, each starting
// where the one before ends.
SurfaceRect progressBox(int j) {
    return {colour::red, colour::yellow, 290 + 50 * j, 2, 340 + 50 * j, 52};
}
} // namespace

TEST_F(Picks, ThreeCorrectPicksFillTheBarScoreAPointAndCoverTheRest) {
    startAtLevel(3);
    playToBoard({10, 20, 30});
    // Drops what was drawn on the way to the board, so the comparison below sees only the picks'
    // own boxes.
    view.rects.clear();
    // The picks come in another order than the words were shown, yet the boxes must fill from left
    // to right.
    for (int word : {20, 10, 30}) game.slotClicked(slotOf(word));

    EXPECT_EQ(view.rects, (std::vector<SurfaceRect>{progressBox(1), progressBox(2), progressBox(3)}));
    EXPECT_EQ(view.sounds,
              Strings({path("Sounds/Drum1.wav"), path("Sounds/Drum1.wav"), path("Sounds/Drum1.wav")}));
    EXPECT_EQ(game.state().score, 1);
    EXPECT_EQ(view.textOf(Ctl::ScoreLabel), " 1 ");
    EXPECT_TRUE(view.shown(Ctl::NextPicture));
    int covered = 0;
    for (int k = 1; k <= 12; ++k) {
        const bool shownWord = game.state().shownSet.contains(game.state().slotWord[k]);
        EXPECT_EQ(wordIn(view, k) == 0, !shownWord) << "slot " << k;
        covered += wordIn(view, k) == 0;
    }
    // 12 slots less the 3 shown words.
    EXPECT_EQ(covered, 9);
}

TEST_F(Picks, AWrongPickIsCoveredAtOnceAndCostsTheRoundsPoint) {
    startAtLevel(2);
    playToBoard({10, 20});
    game.slotClicked(slotOf(10));
    const int wrong = wrongSlot();
    game.slotClicked(wrong);
    EXPECT_EQ(wordIn(view, wrong), 0);
    EXPECT_EQ(view.sounds.back(), path("Sounds/Boing.wav"));
    EXPECT_FALSE(view.isEnabled(slot(wrong)));
    EXPECT_FALSE(view.shown(Ctl::NextPicture));

    game.slotClicked(slotOf(20));
    EXPECT_EQ(game.state().score, 0);
    EXPECT_TRUE(view.shown(Ctl::NextPicture));
    EXPECT_EQ(wordIn(view, slotOf(10)), 10);
    EXPECT_EQ(wordIn(view, slotOf(20)), 20);
}

TEST_F(Picks, LateAndRepeatedClicksNeverChangeTheScore) {
    startAtLevel(1);
    playToBoard({7});
    game.slotClicked(slotOf(7));
    EXPECT_EQ(game.state().score, 1); // one correct pick settles a level-1 round
    EXPECT_TRUE(view.shown(Ctl::NextPicture));

    // An unchanged count of rectangles shows that the repeated click draws nothing; the one sound
    // is the first pick's.
    const auto rects = view.rects.size();
    game.slotClicked(slotOf(7)); // already picked: nothing happens
    EXPECT_EQ(view.rects.size(), rects);
    EXPECT_EQ(view.sounds.size(), 1);

    const int late = wrongSlot();
    game.slotClicked(late); // after the round is settled: a wrong pick
    EXPECT_EQ(game.state().misses, 1);
    EXPECT_EQ(view.sounds.back(), path("Sounds/Boing.wav"));
    EXPECT_FALSE(view.isEnabled(slot(late)));
    EXPECT_EQ(game.state().score, 1);
    EXPECT_EQ(view.textOf(Ctl::ScoreLabel), " 1 ");
}

TEST_F(Picks, AStickerComesAtTheRoundStartAfterItsPoint) {
    startAtLevel(1, "4\r\n6\r\n");
    playToBoard({7});
    game.slotClicked(slotOf(7));
    // 4 saved points and this one make 5, the first score that earns a sticker.
    EXPECT_EQ(game.state().score, 5);
    EXPECT_FALSE(view.shown(Ctl::Sticker1));
    game.nextClicked();
    game.startClicked();
    EXPECT_TRUE(view.shown(Ctl::Sticker1));
    EXPECT_TRUE(game.state().stars[1]);
}

TEST_F(Picks, At145PointsTheCardComesWithTheFanfareAndAClickPutsItAway) {
    startAtLevel(1, "144\r\n6\r\n");
    playToBoard({7});
    game.slotClicked(slotOf(7));
    game.nextClicked();
    EXPECT_EQ(game.state().score, 145);

    // The smallest word of the board lands in slot 2, which lies under the card.
    random.queueWords({1});
    game.startClicked();
    EXPECT_TRUE(view.shown(Ctl::CardPicture));
    EXPECT_EQ(view.sounds.back(), path("Sounds/Drum2.wav"));
    // At one sticker for 5 points, 145 would give 29, but the row ends at 28.
    EXPECT_TRUE(view.shown(Ctl::Sticker28));

    game.cardClicked();
    EXPECT_FALSE(view.shown(Ctl::CardPicture));
    clock.advance(6000);
    game.exposureEnded();
    // Must hold before the click: only a pick in slot 2 shows that the card no longer covers the
    // board.
    ASSERT_EQ(slotOf(1), 2);
    game.slotClicked(2);
    EXPECT_EQ(game.state().score, 146);
    EXPECT_TRUE(view.shown(Ctl::NextPicture));
}

TEST_F(Picks, TheCardStaysUpWhileTheWordsShowAndGoesWhenTheBoardComesSoNoPictureLiesUnderIt) {
    startAtLevel(1, "145\r\n6\r\n");
    random.queueWords({1});
    game.startClicked();
    EXPECT_TRUE(view.shown(Ctl::CardPicture));
    // Half of the 6 seconds loaded above, so the word is still up.
    clock.advance(3000);
    game.secondTick();
    EXPECT_TRUE(view.shown(Ctl::CardPicture)); // still celebrating while the word is read
    clock.advance(3000);
    game.exposureEnded();
    EXPECT_FALSE(view.shown(Ctl::CardPicture));
    EXPECT_TRUE(view.shown(Ctl::Slot2));
    game.slotClicked(slotOf(1));
    EXPECT_EQ(game.state().score, 146);
}

TEST_F(Picks, TheScoreStopsAtItsTop) {
    // The largest 32-bit signed value: adding the point for the correct pick would overflow it.
    startAtLevel(1, "2147483647\r\n6\r\n");
    playToBoard({7});
    game.slotClicked(slotOf(7));
    EXPECT_EQ(game.state().score, 2147483647);
    EXPECT_EQ(view.textOf(Ctl::ScoreLabel), " 2147483647 ");
}
