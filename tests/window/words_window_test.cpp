// The grown-ups' window for words and pictures, driven as a teacher drives it: the list in its
// groups with thumbnails and marks, each action through its dialog and the core's answer, the
// question when a new word already has a picture, the preview before a picture is taken, closing
// with unsaved changes, and a folder that cannot be written said once at opening.
#include "children_page.h"
#include "fake_microphone.h"
#include "form_support.h"
#include "forwarding_files.h"
#include "temp_folder.h"
#include "wav_fixture.h"
#include "word_return_setting.h"
#include "words_window.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace vext::test {
namespace {

namespace fs = std::filesystem;

// Once a modal dialog of that type is open, does what a grown-up would do in it.
template <class Dialog> void whenOpen(std::function<void(Dialog*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
    });
    poll->start();
}

void typeInto(QInputDialog* dialog, const QString& text) {
    dialog->setTextValue(text);
    dialog->accept();
}

void pressButton(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button->click();
    ADD_FAILURE() << "no button " << text.toStdString();
    if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
}

// Every box the window shows, answered with its first button and remembered (its text, its format).
struct SeenBox {
    QString text;
    Qt::TextFormat format;
};
struct BoxWatcher {
    BoxWatcher() {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->property("seen").toBool()) return;
            box->setProperty("seen", true);
            seen.push_back({box->text(), box->textFormat()});
            box->buttons().front()->click();
        });
        poll.start();
    }
    QTimer poll;
    std::vector<SeenBox> seen;
};

class WordsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        quietOffscreenRemarks();
        QApplication::setQuitOnLastWindowClosed(false);
        const fs::path content = fs::path(VEXT_SOURCE_DIR) / "content";
        fs::copy_file(content / "Word116.str", folder.path() / "Word116.str");
        fs::copy(content / "subjects", folder.path() / "subjects");
        open();
    }

    void open() {
        window = std::make_unique<WordsWindow>(files);
        window->load();
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }

    std::string bytesOf(const std::string& name) const { return readBytes(folder.path() / fs::path(name)); }
    QString pathOf(const std::string& name) const {
        return QString::fromStdString((folder.path() / fs::path(name)).string());
    }
    QTreeWidgetItem* row(int number) const {
        const int group = groupOfWord(number);
        return window->list()->topLevelItem(group)->child(number - WordBook::groups()[group].first);
    }
    static bool sameImage(const Pixels& a, const Pixels& b) {
        return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
    }

    TempFolder folder;
    DiskFiles files{folder.path()};
    std::unique_ptr<WordsWindow> window;
};

// The smallest screens the window opens on: 1024 × 600, and 1366 × 768 at 150 % (910 × 512 of Qt's
// pixels). What its two pages need at least fits either with room for a window manager's title bar
// and edges, the window is no larger than the screen's free area, and every word's number shows
// whole (a number cut short reads «1…»).
TEST_F(WordsWindowTest, FitsASmallScreenAndShowsEveryNumberWhole) {
    const QSize room(1366 * 2 / 3 - 16, 768 * 2 / 3 - 40);
    const QSize needs = window->minimumSizeHint();
    EXPECT_LE(needs.width(), room.width());
    EXPECT_LE(needs.height(), room.height());
    EXPECT_LE(window->minimumWidth(), room.width());
    EXPECT_LE(window->minimumHeight(), room.height());
    const QRect free = window->screen()->availableGeometry();
    EXPECT_TRUE(free.contains(window->frameGeometry())) << free.width() << "x" << free.height();

    QTreeWidget* list = window->list();
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (const int n : {1, 99, 100, 118, 135}) {
        const QRect cell = list->visualRect(list->indexFromItem(row(n), 0));
        const int text = QFontMetrics(row(n)->font(0)).horizontalAdvance(row(n)->text(0));
        EXPECT_GE(cell.width() - 2 * margin, text) << n;
    }
}

TEST_F(WordsWindowTest, TheListShowsFourGroupsEachWordWithNumberThumbnailAndMarks) {
    QTreeWidget* list = window->list();
    ASSERT_EQ(list->topLevelItemCount(), 4);
    const int sizes[] = {39, 20, 56, 20};
    for (int g = 0; g < 4; ++g) {
        const std::string_view title = WordBook::groups()[static_cast<std::size_t>(g)].title;
        EXPECT_EQ(list->topLevelItem(g)->text(0).toStdString(), title);
        EXPECT_EQ(list->topLevelItem(g)->childCount(), sizes[g]);
    }
    EXPECT_EQ(row(12)->text(0), QStringLiteral("12"));
    EXPECT_EQ(row(12)->text(1), QStringLiteral("мёд"));
    EXPECT_TRUE(row(12)->text(2).isEmpty()) << row(12)->text(2).toStdString();
    EXPECT_EQ(row(117)->text(1), QStringLiteral("(пустая строка)"));
    // The thumbnail shows the picture: not the empty frame of a word without one.
    const QImage withPicture = row(12)->icon(1).pixmap(48).toImage();
    const QImage without = row(117)->icon(1).pixmap(48).toImage();
    EXPECT_NE(withPicture, without);
    EXPECT_GT(withPicture.pixelColor(24, 24).alpha(), 0);

    // A word written on an empty line has no picture yet; one too wide for the level-one box is marked so,
    // measured in the game's font; a word that is there already is named with its number.
    struct Case {
        int number;
        QString text;
        QString mark;
    } cases[] = {
        {117, QStringLiteral("жирафик"), QStringLiteral("нет картинки")},
        {6, QStringLiteral("велосипедистка"), QStringLiteral("не входит в рамку первого уровня")},
        {7, QStringLiteral("кот"), QStringLiteral("такое же слово под номером 1")},
    };
    for (const Case& c : cases) {
        window->selectWord(c.number);
        whenOpen<QInputDialog>([&c](QInputDialog* d) { typeInto(d, c.text); });
        if (c.text == QStringLiteral("кот")) answerNextBox(QStringLiteral("Нет")); // кот has a picture
        window->button(WordsAction::ChangeText)->click();
        EXPECT_EQ(row(c.number)->text(1), c.text);
        EXPECT_TRUE(row(c.number)->text(2).contains(c.mark))
            << c.text.toStdString() << ": " << row(c.number)->text(2).toStdString();
    }
    EXPECT_FALSE(row(7)->text(2).contains(QStringLiteral("не входит"))) << "a short word marked too wide";
    EXPECT_TRUE(window->isWindowModified());
}

// The window draws what the core describes: each button's label and tooltip, the game folder's
// line, and a row's marks in the one colour of their kind (a recording is a note, not a fault).
TEST_F(WordsWindowTest, ButtonsFolderLineAndMarkColoursComeFromTheCore) {
    for (const WordsButton& look : kWordsButtons) {
        const QPushButton* button = window->button(look.action);
        EXPECT_EQ(button->text().toStdString(), look.label);
        EXPECT_EQ(button->toolTip().toStdString(), tooltip(look));
    }
    EXPECT_EQ(window->folderLabel()->text().toStdString(), "Папка игры: " + files.path(""));
    EXPECT_TRUE(window->statusLabel()->text().isEmpty());

    fs::create_directories(folder.path() / "voices");
    ASSERT_TRUE(writeBytes(folder.path() / fs::path("voices/мёд.wav"), vext::test::wav()));
    window->selectWord(117); // a change draws every row again, word 12 with its recording
    whenOpen<QInputDialog>([](QInputDialog* d) { typeInto(d, QStringLiteral("жирафик")); });
    window->button(WordsAction::ChangeText)->click();
    const auto colour = [](Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); };
    struct Case {
        int number;
        RowMark mark;
    } cases[] = {{12, RowMark::Note}, {117, RowMark::Fault}};
    for (const Case& c : cases) {
        EXPECT_EQ(window->page().row(c.number).mark, c.mark) << c.number;
        EXPECT_EQ(row(c.number)->foreground(2).color(), colour(markColour(c.mark))) << c.number;
        EXPECT_EQ(row(c.number)->text(2).toStdString(), window->page().row(c.number).marks);
    }
    EXPECT_EQ(window->statusLabel()->text().toStdString(), words_page::kUnsaved);
}

// The new word has a picture of its own already: the window asks, and each answer does what it says.
TEST_F(WordsWindowTest, ANewWordThatHasAPictureIsAskedAbout) {
    const Pixels honey = window->book().picture(12), bull = window->book().picture(13);
    struct Case {
        QString answer;
        QString textAfter;
        const Pixels* pictureAfter;
    } cases[] = {
        {QStringLiteral("Отмена"), QStringLiteral("мёд"), &honey},
        {QStringLiteral("Да"), QStringLiteral("бык"), &bull},
        {QStringLiteral("Нет"), QStringLiteral("бык"), &honey},
    };
    for (const Case& c : cases) {
        open();
        window->selectWord(12);
        whenOpen<QInputDialog>([](QInputDialog* d) { typeInto(d, QStringLiteral("бык")); });
        QString question;
        Qt::TextFormat format = Qt::RichText;
        answerNextBox(c.answer, [&](QMessageBox* box) {
            question = box->text();
            format = box->textFormat();
        });
        window->button(WordsAction::ChangeText)->click();
        EXPECT_TRUE(question.contains(QStringLiteral("«бык»"))) << question.toStdString();
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(row(12)->text(1), c.textAfter) << c.answer.toStdString();
        EXPECT_TRUE(sameImage(window->book().picture(12), *c.pictureAfter)) << c.answer.toStdString();
    }
}

TEST_F(WordsWindowTest, APictureIsPreviewedBeforeItIsTakenAFileThatIsNoPictureIsNamedAndTheOldOneComesBack) {
    QImage drawn(300, 150, QImage::Format_ARGB32);
    drawn.fill(QColor(200, 0, 0, 128)); // half transparent: laid on the light background
    const QString png = pathOf("из телефона.png");
    ASSERT_TRUE(drawn.save(png));
    const QString notAPicture = pathOf("список.png");
    ASSERT_TRUE(writeBytes(folder.path() / fs::path("список.png"), "кот\r\nдом\r\n"));
    QString chosen;
    window->setChooseFile([&chosen](const QString&, const QString& filter, const QString&) {
        EXPECT_TRUE(filter.contains(QStringLiteral("*.png")) && filter.contains(QStringLiteral("*.jpg")) &&
                    filter.contains(QStringLiteral("*.bmp")) && filter.contains(QStringLiteral("*.gif")));
        return chosen;
    });
    const Pixels before = window->book().picture(12);
    window->selectWord(12);

    // «Отмена» in the preview changes nothing.
    chosen = png;
    QSize previewSize;
    whenOpen<PicturePreview>([&previewSize](PicturePreview* p) {
        previewSize = p->findChild<QLabel*>(QStringLiteral("preview"))->pixmap().size();
        pressButton(p, QStringLiteral("Отмена"));
    });
    window->button(WordsAction::ChoosePicture)->click();
    EXPECT_EQ(previewSize, QSize(200, 200));
    EXPECT_TRUE(sameImage(window->book().picture(12), before));
    EXPECT_FALSE(window->book().unsaved());

    // A file that is no picture: one box naming it, nothing changed.
    {
        BoxWatcher boxes;
        chosen = notAPicture;
        window->button(WordsAction::ChoosePicture)->click();
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_TRUE(boxes.seen[0].text.contains(notAPicture)) << boxes.seen[0].text.toStdString();
        EXPECT_EQ(boxes.seen[0].format, Qt::PlainText);
        EXPECT_FALSE(window->book().unsaved());
    }

    // «Взять»: the word shows the new picture, reddish on the light background, to be saved.
    chosen = png;
    whenOpen<PicturePreview>([](PicturePreview* p) { pressButton(p, QStringLiteral("Взять")); });
    window->button(WordsAction::ChoosePicture)->click();
    const Pixels after = window->book().picture(12);
    ASSERT_EQ(after.width, 200);
    const std::uint8_t* centre = &after.rgba[(100 * 200 + 100) * 4];
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 160);
    EXPECT_TRUE(row(12)->text(2).contains(QStringLiteral("новая картинка")))
        << row(12)->text(2).toStdString();
    EXPECT_TRUE(window->isWindowModified());

    // Saved, the old picture is kept in subjects/прежние/, and the window puts it back.
    answerNextBox(QStringLiteral("ОК"));
    window->button(WordsAction::Save)->click();
    ASSERT_FALSE(window->book().unsaved());
    whenOpen<QDialog>([](QDialog* d) { pressButton(d, QStringLiteral("Вернуть")); });
    window->button(WordsAction::PutBack)->click();
    EXPECT_TRUE(sameImage(window->book().picture(12), before));
    EXPECT_TRUE(window->book().unsaved());
}

TEST_F(WordsWindowTest, MovingSwapsTwoWordsAndWordsComeInFromATextFile) {
    window->selectWord(3);
    whenOpen<QInputDialog>([](QInputDialog* d) {
        d->setIntValue(40);
        d->accept();
    });
    QString told;
    answerNextBox(QStringLiteral("ОК"), [&told](QMessageBox* box) { told = box->text(); });
    window->button(WordsAction::Move)->click();
    EXPECT_TRUE(told.contains(QStringLiteral("«сок»"))) << told.toStdString(); // and the level it is in now
    EXPECT_EQ(row(3)->text(1), QStringLiteral("банан"));
    EXPECT_EQ(row(40)->text(1), QStringLiteral("сок"));
    EXPECT_EQ(window->selectedWord(), 40);

    // The number offered is the one after the list's last word (116), so that no word is replaced.
    ASSERT_TRUE(writeBytes(folder.path() / "new.txt", "снег\r\n\r\nзима\r\n"));
    window->setChooseFile(
        [this](const QString&, const QString&, const QString&) { return pathOf("new.txt"); });
    int offered = 0;
    whenOpen<QInputDialog>([&offered](QInputDialog* d) {
        offered = d->intValue();
        d->accept();
    });
    answerNextBox(QStringLiteral("ОК"), [&told](QMessageBox* box) { told = box->text(); });
    window->button(WordsAction::PutWords)->click();
    EXPECT_EQ(offered, 117);
    EXPECT_EQ(told, QStringLiteral("Вставлено 2 слова: с номера 117 по 118.\nНовые слова попадут в игру "
                                   "только после «Сохранить»."));
    EXPECT_EQ(row(117)->text(1), QStringLiteral("снег"));
    EXPECT_EQ(row(118)->text(1), QStringLiteral("зима"));
    EXPECT_TRUE(row(118)->text(2).contains(QStringLiteral("нет картинки")));

    // Over a word of the list: a box of two answers names it first, and «Отмена» changes nothing.
    ASSERT_TRUE(writeBytes(folder.path() / "over.txt", "кит\r\n"));
    window->setChooseFile(
        [this](const QString&, const QString&, const QString&) { return pathOf("over.txt"); });
    whenOpen<QInputDialog>([](QInputDialog* d) {
        d->setIntValue(3);
        d->accept();
    });
    QStringList answers;
    answerNextBox(QStringLiteral("Отмена"), [&](QMessageBox* box) {
        told = box->text();
        for (const QAbstractButton* button : box->buttons()) answers << button->text();
    });
    window->button(WordsAction::PutWords)->click();
    EXPECT_TRUE(told.contains(QStringLiteral("\n3 «банан»\n"))) << told.toStdString();
    answers.sort();
    EXPECT_EQ(answers, (QStringList{QStringLiteral("Заменить"), QStringLiteral("Отмена")}));
    EXPECT_EQ(row(3)->text(1), QStringLiteral("банан"));
}

// Closing with unsaved changes asks: «Отмена» stays, «Не сохранять» leaves the files as they
// were, «Сохранить» writes them.
TEST_F(WordsWindowTest, ClosingWithUnsavedChangesAsks) {
    const std::string listBefore = bytesOf("Word116.str");
    auto changeWord12 = [this] {
        window->selectWord(12);
        whenOpen<QInputDialog>([](QInputDialog* d) { typeInto(d, QStringLiteral("мёдик")); });
        window->button(WordsAction::ChangeText)->click();
        ASSERT_TRUE(window->book().unsaved());
    };
    changeWord12();
    answerNextBox(QStringLiteral("Отмена"));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    answerNextBox(QStringLiteral("Не сохранять"));
    EXPECT_TRUE(window->close());
    EXPECT_EQ(bytesOf("Word116.str"), listBefore);

    open();
    changeWord12();
    answerNextBox(QStringLiteral("Сохранить"));
    answerNextBox(QStringLiteral("ОК")); // «Сохранено.»
    EXPECT_TRUE(window->close());
    EXPECT_NE(bytesOf("Word116.str").find("\xEC\xB8\xE4\xE8\xEA\r\n"), std::string::npos)
        << "мёдик in CP1251";
    EXPECT_TRUE(fs::exists(folder.path() / fs::path("subjects/мёдик.bmp")));
}

// The game folder as the disk has it, except that nothing new can be written in it.
class ClosedFiles final : public ForwardingFiles {
  public:
    using ForwardingFiles::ForwardingFiles;
    std::error_code replace(const std::string&, std::string_view) override { return closed(); }
    std::error_code append(const std::string&, std::string_view, std::string_view) override {
        return closed();
    }
    std::error_code copy(const std::string&, const std::string&) override { return closed(); }
    std::error_code move(const std::string&, const std::string&) override { return closed(); }
    std::error_code makeFolder(const std::string&) override { return closed(); }
    std::error_code remove(const std::string&) override { return closed(); }
    std::error_code checkWritable(const std::string&) override { return closed(); }

  private:
    static std::error_code closed() { return std::make_error_code(std::errc::read_only_file_system); }
};

TEST_F(WordsWindowTest, AFolderThatCannotBeWrittenIsSaidOnceAtOpening) {
    ClosedFiles closedFolder(files);
    WordsWindow closed(closedFolder);
    closed.load();
    closed.show();
    BoxWatcher boxes;
    closed.tellProblemsAtOpening();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].text.contains(QString::fromStdString(files.path(""))))
        << boxes.seen[0].text.toStdString();
    EXPECT_EQ(boxes.seen[0].format, Qt::PlainText);

    boxes.seen.clear();
    window->tellProblemsAtOpening(); // the writable folder: nothing to say
    EXPECT_TRUE(boxes.seen.empty());

    // A game playing in the same folder: saving is allowed, and the window says when it shows.
    window->tellProblemsAtOpening(true);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text.toStdString(), WordBook::kGameRunningNote);
}

} // namespace
} // namespace vext::test

namespace vext::test {
namespace {

// The «Дети» page: the class as the folder holds it, a rename that takes the child's progress with
// it, a refused name said in one plain box and asked again, a removal asked first and kept in прежние/.
TEST_F(WordsWindowTest, TheChildrenPageChangesTheClassThroughItsListAndSaysARefusedName) {
    fs::create_directories(folder.path() / "класс");
    writeBytes(folder.path() / "класс" / "список.tsv", "1\tАня\r\n2\tБорис\r\n");
    writeBytes(folder.path() / "класс" / "Аня.txt", "3\r\n6\r\n");
    writeBytes(folder.path() / "класс" / "Борис.txt", "7\r\n4\r\n");
    window.reset();
    open();
    ChildrenPage* page = window->children();
    ASSERT_EQ(page->list()->count(), 2);
    BoxWatcher boxes;

    page->selectName(QStringLiteral("Аня"));
    whenOpen<QInputDialog>([](QInputDialog* d) { typeInto(d, QStringLiteral("Аня-Мария")); });
    page->renameChild();
    EXPECT_EQ(bytesOf("класс/Аня-Мария.txt"), "3\r\n6\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "класс" / "Аня.txt"));
    EXPECT_EQ(page->selectedName(), QStringLiteral("Аня-Мария"));

    // A Windows device name: refused in one box, and the name asked for again (then cancelled).
    whenOpen<QInputDialog>([](QInputDialog* d) {
        whenOpen<QInputDialog>([](QInputDialog* again) { again->reject(); });
        typeInto(d, QStringLiteral("CON"));
    });
    page->addChild();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].format, Qt::PlainText);
    EXPECT_EQ(page->list()->count(), 2);

    page->selectName(QStringLiteral("Борис"));
    page->removeChild();              // the box's first button: «Убрать»
    ASSERT_GE(boxes.seen.size(), 2u); // the question, then what was done with the files
    EXPECT_TRUE(boxes.seen[1].text.contains(QStringLiteral("Борис")));
    EXPECT_EQ(page->list()->count(), 1);
    EXPECT_EQ(bytesOf("класс/прежние/Борис.txt"), "7\r\n4\r\n");
    EXPECT_EQ(page->classList().children().size(), 1u);
}

// A family's first child makes the class: the girl, who has played here, is offered for it in the
// core's words, in plain-text boxes, and taken in under the name typed, her files moved.
TEST_F(WordsWindowTest, TheFirstChildAddedOffersTheGirlWhoPlayedHereForTheClass) {
    writeBytes(folder.path() / "Ki.txt", "18\r\n5\r\n");
    window.reset();
    open();
    ChildrenPage* page = window->children();
    BoxWatcher boxes; // the question's first button is «Взять в класс…»
    whenOpen<QInputDialog>([](QInputDialog* child) {
        whenOpen<QInputDialog>([](QInputDialog* girl) {
            EXPECT_EQ(girl->textValue(), QStringLiteral("Девочка"));
            typeInto(girl, QStringLiteral("Маша"));
        });
        typeInto(child, QStringLiteral("Аня"));
    });
    page->addChild();
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_TRUE(
        boxes.seen[0].text.startsWith(QStringLiteral("В этой папке уже играет девочка (Ki.txt): 18 очков.")))
        << boxes.seen[0].text.toStdString();
    EXPECT_EQ(boxes.seen[0].format, Qt::PlainText);
    EXPECT_TRUE(boxes.seen[1].text.contains(QStringLiteral("«Маша»"))) << boxes.seen[1].text.toStdString();
    EXPECT_EQ(bytesOf("класс/Маша.txt"), "18\r\n5\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "Ki.txt"));
    EXPECT_EQ(page->list()->count(), 2);
}

TEST_F(WordsWindowTest, ARecordingAndWhenTheWordsAreSaidAreTakenAtOnce) {
    const std::string recording = vext::test::wav();
    ASSERT_TRUE(writeBytes(folder.path() / fs::path("голос.wav"), recording));
    ASSERT_TRUE(writeBytes(folder.path() / fs::path("шум.wav"), "RIFF....WAVEjunk"));
    QString chosen;
    window->setChooseFile([&chosen](const QString&, const QString& filter, const QString&) {
        EXPECT_TRUE(filter.contains(QStringLiteral("*.wav")));
        return chosen;
    });
    window->selectWord(12);
    const std::string word = window->book().word(12).text;
    {
        BoxWatcher boxes;
        chosen = pathOf("шум.wav");
        window->button(WordsAction::RecordingFile)->click();
        chosen = pathOf("голос.wav");
        window->button(WordsAction::RecordingFile)->click();
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_TRUE(
            boxes.seen[0].text.contains(chosen.replace(QStringLiteral("голос"), QStringLiteral("шум"))))
            << boxes.seen[0].text.toStdString();
        EXPECT_EQ(boxes.seen[0].format, Qt::PlainText);
        EXPECT_TRUE(boxes.seen[1].text.contains(QStringLiteral("сохранена")))
            << boxes.seen[1].text.toStdString();
        // A word with a recording is listened to without a word of explanation.
        window->button(WordsAction::Listen)->click();
        EXPECT_EQ(boxes.seen.size(), 2u);
    }
    EXPECT_EQ(bytesOf("voices/" + word + ".wav"), recording);
    EXPECT_TRUE(row(12)->text(2).contains(QStringLiteral("есть запись голоса")))
        << row(12)->text(2).toStdString();
    EXPECT_FALSE(window->book().unsaved());

    EXPECT_EQ(window->sayWordsChoice()->currentIndex(), 0);
    window->sayWordsChoice()->setCurrentIndex(1);
    emit window->sayWordsChoice()->activated(1); // as a choice in its list delivers it
    EXPECT_EQ(bytesOf(kVoiceSettingFile), "после каждого раунда\r\n");
    EXPECT_TRUE(window->voiceLabel()->text().startsWith(QStringLiteral("Голос: запись слова")));
    // The words' return is on until a grown-up turns it off, and stays as turned.
    EXPECT_TRUE(window->wordsReturnChoice()->isChecked());
    window->wordsReturnChoice()->click();
    EXPECT_EQ(bytesOf(kWordReturnSettingFile), "не возвращаются\r\n");
    window.reset();
    open();
    EXPECT_EQ(window->sayWordsChoice()->currentIndex(), 1);
    EXPECT_FALSE(window->wordsReturnChoice()->isChecked());
}

// The words window and its dialog as they are on the screen, saved as a picture when
// VEXT_RECORDER_SHOTS names a folder (the screenshots of the recording's dialog).
void shoot(QWidget* window, QWidget* dialog, const char* name) {
    const QByteArray folder = qgetenv("VEXT_RECORDER_SHOTS");
    if (folder.isEmpty()) return;
    QImage screen(window->screen()->geometry().size(), QImage::Format_RGB32);
    screen.fill(QColor(60, 60, 60));
    QPainter painter(&screen);
    for (QWidget* shown : {window, dialog}) painter.drawPixmap(shown->geometry().topLeft(), shown->grab());
    painter.end();
    screen.save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// «Запись голоса…» on a microphone that hears a word after half a second: the dialog shows the
// level, stops at «Стоп», plays the word back and keeps it at «Оставить»; with no microphone one
// sentence says so.
TEST_F(WordsWindowTest, AWordIsRecordedThroughTheDialogAndKept) {
    vext::test::FakeMicrophone microphone(16000, vext::test::quietLoudQuiet(16000, 500, 700, 5000));
    window->setMicrophone(&microphone);
    window->selectWord(12);
    const std::string word = window->book().word(12).text;
    QStringList shown; // the dialog's texts, in order
    int loudest = -1;  // the meter's highest value while recording
    bool stopped = false, kept = false;
    // Each step acts once what it waits for is on the screen.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QStringLiteral("recorder") || !dialog->isVisible()) return;
        const QString text = dialog->findChild<QLabel*>(QStringLiteral("text"))->text();
        if (shown.isEmpty() || shown.back() != text) shown << text;
        auto* meter = dialog->findChild<QProgressBar*>();
        const auto press = [&](const QString& label) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isVisible() && button->text() == label) return button->click(), true;
            return false;
        };
        if (!stopped && meter->value() > 0) {
            if (loudest < 0) shoot(window.get(), dialog, "recorder-speak");
            loudest = std::max(loudest, meter->value());
        } else if (!stopped && loudest > 0) { // the word is over
            stopped = press(QStringLiteral("Стоп"));
        } else if (stopped && !kept && text.contains(QStringLiteral("Оставить"))) {
            shoot(window.get(), dialog, "recorder-keep");
            kept = press(QStringLiteral("Оставить"));
        }
    });
    poll.start();
    {
        BoxWatcher boxes;
        QElapsedTimer clock;
        clock.start();
        window->button(WordsAction::Recording)->click(); // returns when the dialog has closed
        // The word comes at 0.5 s and is played back for 1.05 s; each step gets a margin of seconds.
        EXPECT_LT(clock.elapsed(), 10000);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_TRUE(boxes.seen[0].text.contains(QStringLiteral("сохранена")))
            << boxes.seen[0].text.toStdString();
    }
    poll.stop();
    EXPECT_TRUE(kept);
    EXPECT_GT(loudest, 50);
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Говорите: «") + QString::fromStdString(word)));
    const RecordingCheck check = checkRecording(bytesOf("voices/" + word + ".wav"));
    ASSERT_TRUE(check.ok()) << check.problem;
    EXPECT_EQ(check.samplesPerSecond, 16000);
    // The silence before the word cut; after it, what was heard before «Стоп», at most the margin.
    EXPECT_GE(check.durationMs, recording::kMarginBeforeMs + 700);
    EXPECT_LE(check.durationMs, recording::kMarginBeforeMs + 700 + recording::kMarginAfterMs);
    EXPECT_TRUE(row(12)->text(2).contains(QStringLiteral("есть запись голоса")))
        << row(12)->text(2).toStdString();

    vext::test::FakeMicrophone none(0);
    window->setMicrophone(&none);
    BoxWatcher boxes;
    window->button(WordsAction::Recording)->click();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text.toStdString(), recording::kNoMicrophone);
}

// Each dialog first opens in the user's own folder for its kind of file (the photos among the
// pictures, a list among the documents, a recording at home), and from then on where the last file
// of that kind was taken; a cancelled dialog moves nothing. The «Дети» page's list of names starts
// among the documents too.
TEST_F(WordsWindowTest, EachKindOfFileIsLookedForWhereTheLastOneWasTaken) {
    TempFolder home;
    fs::create_directories(home.path() / "Pictures");
    fs::create_directories(home.path() / "Documents");
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    qputenv("XDG_CONFIG_HOME",
            QByteArray::fromStdString((home.path() / "config").string())); // no user-dirs.dirs
    const QString homeFolder = QString::fromStdString(home.path().string());

    fs::create_directories(folder.path() / "записи");
    ASSERT_TRUE(writeBytes(folder.path() / "записи" / "голос.wav", vext::test::wav()));
    QString chosen;
    std::vector<QString> startedIn;
    window->setChooseFile([&](const QString&, const QString&, const QString& startFolder) {
        startedIn.push_back(startFolder);
        return chosen;
    });
    window->selectWord(12);
    const auto opens = [&](auto choose) {
        startedIn.clear();
        choose();
        return startedIn.size() == 1 ? startedIn[0] : QStringLiteral("(%1 dialogs)").arg(startedIn.size());
    };
    const auto picture = [&] { window->button(WordsAction::ChoosePicture)->click(); };
    const auto wordList = [&] { window->button(WordsAction::PutWords)->click(); };
    const auto recording = [&] { window->button(WordsAction::RecordingFile)->click(); };
    const auto names = [&] { window->children()->putNamesFromFile(); };

    EXPECT_EQ(opens(picture), homeFolder + QStringLiteral("/Pictures"));
    EXPECT_EQ(opens(wordList), homeFolder + QStringLiteral("/Documents"));
    EXPECT_EQ(opens(names), homeFolder + QStringLiteral("/Documents"));
    EXPECT_EQ(opens(recording), homeFolder);
    {
        BoxWatcher boxes; // «сохранена»
        chosen = pathOf("записи/голос.wav");
        EXPECT_EQ(opens(recording), homeFolder);
        chosen.clear();
    }
    EXPECT_EQ(opens(recording), pathOf("записи"));
    EXPECT_EQ(opens(recording), pathOf("записи")); // cancelled: still there
    EXPECT_EQ(opens(picture), homeFolder + QStringLiteral("/Pictures"));
    EXPECT_EQ(opens(wordList), homeFolder + QStringLiteral("/Documents"));

    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

} // namespace
} // namespace vext::test
