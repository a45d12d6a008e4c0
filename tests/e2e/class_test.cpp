// A class at one computer, end to end: a teacher makes a class of three in the grown-ups' window
// (one child typed in on the «Дети» page, two put in from a spreadsheet's text file in
// Windows-1251), then the game shows the three on its start screen and each plays a round in turn
// without the game being restarted, «Сменить игрока» between them. The child in play stays on the
// screen, picture and name, from the choice through the level choice and the round, and goes with
// «Сменить игрока». Each child's progress file is read back byte for byte, and the line of their
// round in their own history.
#include "class_grid.h"
#include "game_on_screen.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>

namespace e2e {
namespace {

QRect qrect(const vext::form::Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

// «Сменить игрока», where the form puts it (the design size is the test screen's).
constexpr QRect kTurns{4, 28, 120, 22};

// The children's pictures of the test's game folder: each a flat colour that tells its number.
QColor childColour(int picture) {
    return {240, 4 * picture, 40};
}
bool isChildColour(QRgb c) {
    return qRed(c) == 240 && qBlue(c) == 40 && qGreen(c) % 4 == 0 && qGreen(c) >= 4 && qGreen(c) <= 4 * 48;
}
// Nothing in the area but the window's green and the children's pictures.
bool onlyGreenAndChildren(const QImage& s, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QRgb c = s.pixel(x, y); c != screen::kGreen && !isChildColour(c)) return false;
    return true;
}
bool writeChildPictures(const QString& dir) {
    if (!QDir(dir).mkpath(QStringLiteral("children"))) return false;
    QImage picture(200, 200, QImage::Format_RGB888);
    for (int n = 1; n <= 48; ++n) {
        picture.fill(childColour(n));
        if (!picture.save(QDir(dir).filePath(QStringLiteral("children/%1.bmp").arg(n)), "BMP")) return false;
    }
    return true;
}

// The child in play on the test screen: where the picture goes, and the room beside it for the name.
struct ChildInPlayPlace {
    QRect picture, name;
};
ChildInPlayPlace childInPlayPlace() {
    const auto anyWidth = [](std::string_view, int) { return 1; };
    const vext::form::ChildInPlay shown =
        vext::form::childInPlay("Аня", true, kScreenWidth, kScreenHeight, anyWidth);
    const QRect place =
        qrect(vext::form::fit(kScreenWidth, kScreenHeight).toWindow(vext::form::kChildInPlayPlace));
    return {qrect(shown.picture),
            QRect(QPoint(qrect(shown.picture).right() + 1, place.top()), place.bottomRight())};
}

class ClassEndToEnd : public GameOnScreen {
  protected:
    // The grown-ups' window ------------------------------------------------------------------

    bool windowsAre(int count) {
        if (waitUntil([&] { return game_->visibleWindows().size() == count; }, 10000)) return true;
        x_->screenshot().save(QStringLiteral("e2e-failure-windows-%1.png").arg(count));
        return false;
    }
    void focus(const QString& id) {
        ASSERT_TRUE(x_->xdotool({QStringLiteral("windowfocus"), id})) << id.toStdString();
        QThread::msleep(100);
    }
    QString newWindow(const QStringList& known) {
        QString id;
        waitUntil(
            [&] {
                for (const QString& w : game_->visibleWindows())
                    if (!known.contains(w)) id = w;
                return !id.isEmpty();
            },
            10000);
        if (!id.isEmpty()) focus(id);
        return id;
    }
    void keys(const QString& k) { ASSERT_TRUE(x_->key(k)) << k.toStdString(); }
    // Cyrillic is typed with the Russian keyboard map set, so that no letter is lost.
    void type(const QString& text) {
        const bool cyrillic =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 127; });
        if (cyrillic) setKeyboard(QStringLiteral("ru"));
        ASSERT_TRUE(
            x_->xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}));
        if (cyrillic) setKeyboard(QStringLiteral("us"));
    }
    void setKeyboard(const QString& layout) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-display"), x_->display(),
                                                                  QStringLiteral("-layout"), layout}),
                  0);
        QThread::msleep(200);
    }
    // After an operation: a box that tells what was done is answered, until the window is alone.
    void answerAnyBox() {
        if (!waitUntil([&] { return game_->visibleWindows().size() == 1; }, 1500)) {
            ASSERT_FALSE(newWindow({main_}).isEmpty());
            keys(QStringLiteral("Return"));
            ASSERT_TRUE(windowsAre(1)) << game_->output().toStdString();
        }
        focus(main_);
    }

    // The game --------------------------------------------------------------------------------

    // The class on the start screen: each child's picture and name in white under it, the girl and
    // the boy gone (the children's pictures may lie where they were).
    static bool classShown(const QImage& s, const vext::form::ClassGrid& grid) {
        if (!onlyGreenAndChildren(s, screen::kGirl) || !onlyGreenAndChildren(s, screen::kBoy)) return false;
        return std::all_of(grid.cells.begin(), grid.cells.end(), [&](const vext::form::GridCell& cell) {
            return isChildColour(s.pixel(centre(qrect(cell.picture)))) &&
                   screen::shareOf(s, qrect(cell.name), qRgb(255, 255, 255)) > 0.02;
        });
    }

    // A click that comes while the window is still being mapped can be lost: clicked again.
    void clickUntil(QPoint at, const std::function<bool(const QImage&)>& condition, const char* what) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            click(at);
            if (waitForScreen(*x_, condition, 3000, QString::fromUtf8(what)).ok) return;
        }
        FAIL() << "the screen never showed: " << what << "\n" << game_->output().toStdString();
    }

    // One level-one round as the child now chosen, from the level bars to the round settled; a wrong
    // picture is clicked first when told; inPlay holds on the screen of the words and of the board.
    // Returns the word shown.
    QString playRound(bool wrongFirst, const std::function<bool(const QImage&)>& inPlay) {
        clickUntil(
            screen::swatch(1).center(), [](const QImage& s) { return screen::shown(s, screen::kStartOwn); },
            "the start picture after the level choice");
        click(centre(screen::kStartOwn));
        const QStringList levelOne = words().mid(0, 39);
        const QImage exposure =
            waitFor([&](const QImage& s) { return screen::readOneWord(s, levelOne).has_value(); },
                    "a word in the word box", 4000);
        const auto seen = screen::readOneWord(exposure, levelOne);
        if (!seen) return {};
        EXPECT_TRUE(inPlay(exposure)) << "while the words are shown";
        const int shown = static_cast<int>(words().indexOf(seen->text)) + 1;
        const QImage board = waitFor(
            [](const QImage& s) {
                const auto colours = screen::slotColours(s);
                return std::all_of(colours.begin(), colours.end(),
                                   [](QRgb c) { return wordOfColour(c).has_value(); });
            },
            "the board of twelve pictures", boardWaitMs(kFirstExposureSeconds));
        EXPECT_TRUE(inPlay(board)) << "on the board";
        int right = 0;
        const auto colours = screen::slotColours(board);
        for (int k = 1; k <= 12; ++k)
            if (wordOfColour(colours[k - 1]) == shown) right = k;
        EXPECT_GT(right, 0) << "the shown word is not on the board";
        if (right == 0) return {};
        if (wrongFirst) {
            const int wrong = right == 1 ? 2 : 1;
            click(screen::slotPoint(wrong));
            waitFor([&](const QImage& s) { return s.pixel(screen::slotPoint(wrong)) == kCoverColour.rgb(); },
                    "the wrong picture covered");
        }
        click(screen::slotPoint(right));
        waitFor(
            [](const QImage& s) {
                return screen::progressBoxFilled(s, 1) && screen::shown(s, screen::kNextOwn);
            },
            "the round settled");
        return seen->text;
    }

    // The round's line of a child's history: its fields, the header and that one line required.
    QStringList historyLine(const QString& name) {
        const QByteArray bytes = readFile(QStringLiteral("класс/") + name + QStringLiteral("-history.csv"));
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), 2) << name.toStdString() << ": " << bytes.toStdString();
        return lines.size() == 2 ? lines[1].split(QLatin1Char(',')) : QStringList();
    }

    // Each child's picture as the class list has it, by name.
    QMap<QString, int> picturesOfTheClass() {
        QMap<QString, int> pictures;
        for (const QString& line :
             QString::fromUtf8(readFile(QStringLiteral("класс/список.tsv"))).split(QStringLiteral("\r\n")))
            if (const QStringList fields = line.split(QLatin1Char('\t')); fields.size() == 2)
                pictures[fields[1]] = fields[0].toInt();
        return pictures;
    }

    QString main_; // the grown-ups' window
};

TEST_F(ClassEndToEnd, AClassOfThreeMadeInTheGrownUpsWindowTakesTurnsAtOneGameAndEachKeepsTheirOwnProgress) {
    // The teacher's list, as a spreadsheet saves a column of names on a Russian Windows.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString namesFile = elsewhere.filePath(QStringLiteral("names.txt"));
    {
        QFile file(namesFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QStringEncoder cp1251("windows-1251");
        file.write(QByteArray(cp1251(QStringLiteral("Вера\r\nБорис\r\n"))));
    }

    ASSERT_TRUE(writeChildPictures(folder_.path()));
    x_ = std::make_unique<XServer>();
    ASSERT_TRUE(x_->ok()) << x_->error().toStdString();
    game_ = std::make_unique<Game>(*x_, folder_.path(), QStringList{QStringLiteral("--words")});
    ASSERT_TRUE(
        waitForScreen(
            *x_, [](const QImage& s) { return screen::shareOf(s, QRect(0, 0, 600, 400), 0xff000000) < 0.05; },
            10000, QStringLiteral("words window"))
            .ok)
        << game_->output().toStdString();
    ASSERT_TRUE(windowsAre(1));
    main_ = game_->visibleWindows().value(0);
    focus(main_);
    keys(QStringLiteral("ctrl+Next")); // the «Дети» page

    keys(QStringLiteral("ctrl+n"));
    ASSERT_FALSE(newWindow({main_}).isEmpty()) << "no dialog for the name: " << game_->output().toStdString();
    type(QStringLiteral("Аня"));
    keys(QStringLiteral("Return"));
    answerAnyBox();

    keys(QStringLiteral("ctrl+l"));
    ASSERT_FALSE(newWindow({main_}).isEmpty()) << "no file dialog: " << game_->output().toStdString();
    type(namesFile);
    keys(QStringLiteral("Return"));
    answerAnyBox();

    const QString list = QString::fromUtf8(readFile(QStringLiteral("класс/список.tsv")));
    for (const QString& name : {QStringLiteral("Аня"), QStringLiteral("Борис"), QStringLiteral("Вера")})
        EXPECT_TRUE(list.contains(QLatin1Char('\t') + name + QStringLiteral("\r\n"))) << list.toStdString();
    game_.reset();

    // The game: the class instead of the girl and the boy, in the order of their names.
    game_ = std::make_unique<Game>(*x_, folder_.path());
    ASSERT_TRUE(game_->running()) << game_->output().toStdString();
    const vext::form::ClassGrid grid = vext::form::classGrid(3, kScreenWidth, kScreenHeight);
    waitFor([&](const QImage& s) { return classShown(s, grid); }, "the class on the start screen", 10000);

    struct Turn {
        QString name;
        bool wrongFirst;
        QByteArray progress; // score CR LF, exposure CR LF: one point for a faultless round, 6 s
    };
    const Turn turns[] = {{QStringLiteral("Аня"), false, "1\r\n6\r\n"},
                          {QStringLiteral("Борис"), true, "0\r\n6\r\n"},
                          {QStringLiteral("Вера"), false, "1\r\n6\r\n"}};
    const QMap<QString, int> pictures = picturesOfTheClass();
    const ChildInPlayPlace inPlayPlace = childInPlayPlace();
    QStringList shownWords;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(turns[k].name.toStdString());
        ASSERT_TRUE(pictures.contains(turns[k].name));
        const QRgb own = childColour(pictures[turns[k].name]).rgb();
        // The child's own picture whole in its place, and a name in white beside it.
        const auto inPlay = [&](const QImage& s) {
            return screen::shareOf(s, inPlayPlace.picture, own) > 0.9 &&
                   screen::shareOf(s, inPlayPlace.name, qRgb(255, 255, 255)) > 0.01;
        };
        clickUntil(
            centre(qrect(grid.cells[static_cast<std::size_t>(k)].picture)),
            [&](const QImage& s) {
                return screen::shown(s, screen::swatch(1)) && screen::shown(s, kTurns) && inPlay(s);
            },
            "the level bars, «Сменить игрока» and the child in play");
        shownWords << playRound(turns[k].wrongFirst, inPlay);
        EXPECT_TRUE(inPlay(x_->screenshot())) << "between rounds";
        // Another child's turn: this one's progress is saved as leaving saves it.
        click(kTurns);
        waitFor(
            [&](const QImage& s) {
                return classShown(s, grid) && screen::gone(s, kTurns) &&
                       screen::shareOf(s, inPlayPlace.picture, own) < 0.05;
            },
            "the class again after «Сменить игрока», the child in play gone");
        EXPECT_EQ(readFile(QStringLiteral("класс/") + turns[k].name + QStringLiteral(".txt")),
                  turns[k].progress);
    }
    // The end of the lesson: «Выход» on the class screen asks and leaves, as at home.
    ASSERT_TRUE(askToLeave()) << "«Выход» on the class screen asks nothing";
    keys(QStringLiteral("Return"));
    EXPECT_EQ(game_->waitForExit(5000), 0) << game_->output().toStdString();

    for (int k = 0; k < 3; ++k) {
        const Turn& turn = turns[k];
        SCOPED_TRACE(turn.name.toStdString());
        EXPECT_EQ(readFile(QStringLiteral("класс/") + turn.name + QStringLiteral(".txt")), turn.progress);
        // Время, Игрок, Уровень, Показ, Слово 1..5, Найдено, Ошибок, Без ошибок, Счёт.
        // A round with a miss says at the line's end which words were found only after it.
        const QStringList fields = historyLine(turn.name);
        ASSERT_EQ(fields.size(), turn.wrongFirst ? 14 : 13);
        EXPECT_EQ(fields[1], turn.name);
        EXPECT_EQ(fields[2], QStringLiteral("1"));
        EXPECT_EQ(fields[3], QStringLiteral("6"));
        EXPECT_EQ(fields[4], shownWords.value(k));
        EXPECT_EQ(fields[9], QStringLiteral("1"));
        EXPECT_EQ(fields[10], turn.wrongFirst ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(fields[12], QString::fromLatin1(turn.progress.left(1)));
        if (turn.wrongFirst) {
            EXPECT_EQ(fields[13], QStringLiteral("не прочитано: 1"));
        }
    }
    // The home's files stay untouched: the class plays in its own folder.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Ki.txt"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Tu.txt"))));
}

} // namespace
} // namespace e2e
