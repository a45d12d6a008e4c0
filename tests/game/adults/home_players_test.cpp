// The girl and the boy when a class is made in their folder: the «Дети» page's dialogue, on a
// recording window with scripted answers, and what each answer does to the files.
#include "class_list.h"
#include "game_fixture.h"
#include "home_players.h"
#include "reasons.h"

#include <deque>

using namespace vext;
using namespace vext::test;

namespace {

// Every box the dialogue shows, in turn, answered from the script.
class RecordingBoxes : public HomePlayersView {
  public:
    bool chooseTakeIn(const std::string& question, std::string_view take, std::string_view keep) override {
        said.push_back("? " + question + " [" + std::string(take) + "|" + std::string(keep) + "]");
        const bool answer = takeAnswers.empty() ? false : takeAnswers.front();
        if (!takeAnswers.empty()) takeAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> askName(const std::string& title, const std::string& prompt,
                                       const std::string& typed) override {
        said.push_back("name " + title + ": " + prompt + " [" + typed + "]");
        if (names.empty()) return std::nullopt;
        std::optional<std::string> name = names.front();
        names.pop_front();
        return name;
    }
    void tell(const std::string& message, bool problem) override {
        said.push_back((problem ? "! " : "i ") + message);
    }
    std::deque<bool> takeAnswers;                 // true: take in
    std::deque<std::optional<std::string>> names; // nullopt: cancelled
    std::vector<std::string> said;
};

class HomePlayersTest : public GameTest {
  protected:
    ClassList list{files};
    RecordingBoxes boxes;
    // The first child added, as the page adds one: the class is made by it.
    void makeClass() {
        const bool had = list.exists();
        ASSERT_TRUE(list.add("Аня").done());
        offerHomePlayers(had, list, files, boxes);
    }
};

TEST_F(HomePlayersTest, TheGirlIsTakenInUnderATypedNameAfterATakenOneIsRefused) {
    writeFile("Ki.txt", "18\r\n5\r\n");
    writeFile("Ki-history.csv", "история");
    boxes.takeAnswers = {true};
    boxes.names = {"аня", "Маша"};
    makeClass();
    const std::string question =
        "? В этой папке уже играет девочка (Ki.txt): 18 очков. Взять её в класс? Тогда её очки, выдержка "
        "и история перейдут к ребёнку класса под именем, которое вы напишете. Если оставить её рядом с "
        "классом, её картинка будет в игре после детей, а успехи останутся в Ki.txt. [Взять в "
        "класс…|Оставить "
        "рядом]";
    const std::string asked =
        "name Быстрое чтение — девочка в классе: Под каким именем девочка будет в классе (до 20 букв)?";
    EXPECT_EQ(boxes.said,
              std::vector<std::string>(
                  {question, asked + " [Девочка]", "! В классе уже есть «Аня»: имена должны различаться.",
                   asked + " [аня]", // asked again with what was typed
                   "i Девочка теперь в классе под именем «Маша»: её успехи перенесены в «" +
                       shownPath("класс/Маша.txt") + "»."}));
    EXPECT_EQ(readFile("класс/Маша.txt"), "18\r\n5\r\n");
    EXPECT_EQ(readFile("класс/Маша-history.csv"), "история");
    EXPECT_FALSE(exists("Ki.txt"));
    EXPECT_EQ(list.children().size(), 2u);
}

// Each home player who has played is asked about once, in turn; one who has not is not asked.
// Cancelling the name goes back to the question; keeping moves nothing.
TEST_F(HomePlayersTest, EachPlayerWhoPlayedIsAskedOnceAndKeptBesideStaysAsTheyWere) {
    writeFile("Ki.txt", "18\r\n5\r\n");
    writeFile("Tu-history.csv", "история мальчика"); // rounds, never saved a score
    boxes.takeAnswers = {false, true, false};
    boxes.names = {std::nullopt};
    makeClass();
    ASSERT_EQ(boxes.said.size(), 6u);
    EXPECT_THAT(boxes.said[0], HasSubstr("играет девочка (Ki.txt): 18 очков."));
    EXPECT_EQ(boxes.said[1],
              "i Девочка остаётся рядом с классом: её картинка будет в игре после детей, успехи — в Ki.txt.");
    EXPECT_THAT(boxes.said[2], HasSubstr("играет мальчик (Tu.txt). Взять его в класс?"));
    EXPECT_THAT(boxes.said[3], HasSubstr("[Мальчик]"));
    EXPECT_EQ(boxes.said[4], boxes.said[2]); // cancelled: the question again
    EXPECT_EQ(boxes.said[5], "i Мальчик остаётся рядом с классом: его картинка будет в игре после детей, "
                             "успехи — в Tu.txt.");
    EXPECT_EQ(readFile("Ki.txt"), "18\r\n5\r\n");
    EXPECT_EQ(readFile("Tu-history.csv"), "история мальчика");
    EXPECT_EQ(list.children(), std::vector<Child>({{"Аня", 1}}));

    // A second child is no new class: nobody is asked again.
    boxes.said.clear();
    const bool had = list.exists();
    ASSERT_TRUE(list.add("Петя").done());
    offerHomePlayers(had, list, files, boxes);
    EXPECT_TRUE(boxes.said.empty());
}

TEST_F(HomePlayersTest, NobodyIsAskedWhenNeitherHasPlayedHere) {
    writeFile("Ki-pace.txt", "авто\r\n"); // a pace chosen, no round played
    makeClass();
    EXPECT_TRUE(boxes.said.empty());
}

} // namespace
