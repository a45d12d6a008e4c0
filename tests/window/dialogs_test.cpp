// The window's boxes (errors, the yes/no question), its timers and its sounds, and closing it.
#include "form_support.h"

#include "game.h"

#include <algorithm>

#include <QPushButton>

#include <gtest/gtest.h>

namespace vext::test {
namespace {

// The second error is raised from inside the first box's callback, while the first showError has
// not yet returned. The second call must come back without a box of its own, and the first box
// must keep its text.
TEST(WindowDialogs, anErrorWhileAnErrorBoxIsOpenOpensNoSecondBox) {
    auto form = shownForm();
    std::size_t boxesDuringSecond = 0;
    bool secondReturned = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answerNextBox("ОК", [&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Should a second box open after all, it is closed again so that the test ends.
        QTimer::singleShot(1000, [] {
            for (QMessageBox* b : openBoxes()) b->reject();
        });
        form->view().showError("второй");
        // Reached only when the inner showError has returned; the boxes are counted after that,
        // with the first one still open.
        secondReturned = true;
        boxesDuringSecond = openBoxes().size();
    });
    form->view().showError("Файл «pz200.bmp»: нет такого файла.");
    EXPECT_TRUE(secondReturned);
    EXPECT_EQ(boxesDuringSecond, 1u);
    EXPECT_EQ(title, "Быстрое чтение");
    EXPECT_EQ(text, "Файл «pz200.bmp»: нет такого файла.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(openBoxes().empty());

    answerNextBox("ОК"); // a box may open again once the first is closed
    form->view().showError("снова");
    EXPECT_TRUE(openBoxes().empty());
}

// Both questions name Yes as the default, so the differing results can come only from the button
// pressed.
TEST(WindowDialogs, theQuestionIsAWarningAnsweredYesOnlyByDa) {
    auto form = shownForm();
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // What the box shows is copied while it is open, because the test holds no box once ask has
    // returned.
    answerNextBox("Да", [&](QMessageBox* box) {
        icon = box->icon();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
    });
    EXPECT_TRUE(form->view().ask("Вы действительно хотите выйти?", View::Answer::Yes));
    EXPECT_EQ(icon, QMessageBox::Warning);
    // The order of the buttons depends on the platform's style, so they are sorted before the
    // comparison.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Да", "Нет"}));

    answerNextBox("Нет");
    EXPECT_FALSE(form->view().ask("Вы действительно хотите выйти?", View::Answer::Yes));
}

// Enter answers what the game names the default: «Нет» where leaving would lose the progress.
TEST(WindowDialogs, enterGivesTheQuestionsDefaultAnswer) {
    auto form = shownForm();
    for (const auto& [byDefault, answer] :
         {std::pair{View::Answer::Yes, true}, std::pair{View::Answer::No, false}}) {
        QString defaultButton;
        QTimer poll;
        // answerNextBox would click a button by its text. Here the box itself gets the Return key,
        // so the default button decides the answer.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            // Stopped before the key is sent, so that one question gets one key press.
            poll.stop();
            if (box->defaultButton()) defaultButton = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        poll.start(10);
        EXPECT_EQ(form->view().ask(kLeaveUnsavedQuestion, byDefault), answer);
        EXPECT_EQ(defaultButton, answer ? "Да" : "Нет");
        EXPECT_TRUE(openBoxes().empty());
    }
}

// A teacher's word such as «<b>bold71» or «<script>w0» is shown as written, not taken for markup.
TEST(WindowDialogs, theBoxesShowTheirTextAsWritten) {
    auto form = shownForm();
    const QString error = "Файл «subjects/<b>bold71.bmp»: файл не найден.";
    Qt::TextFormat errorFormat = Qt::AutoText, questionFormat = Qt::AutoText;
    QString shown;
    // The format is read from the open box as well as the text: text() returns the same string
    // even where the box would render it as markup.
    answerNextBox("ОК", [&](QMessageBox* box) {
        errorFormat = box->textFormat();
        shown = box->text();
    });
    form->view().showError(error.toStdString());
    EXPECT_EQ(errorFormat, Qt::PlainText);
    EXPECT_EQ(shown, error);
    answerNextBox("Нет", [&](QMessageBox* box) { questionFormat = box->textFormat(); });
    form->view().ask("<script>w0", View::Answer::No);
    EXPECT_EQ(questionFormat, Qt::PlainText);
}

TEST(WindowDialogs, theOneSecondTimerKeepsTickingWhileABoxIsOpen) {
    auto form = shownForm();
    auto timers = form->findChildren<QTimer*>();
    // The timer is recognised by its interval of 1000 ms alone.
    const auto secondTimer =
        std::find_if(timers.begin(), timers.end(), [](QTimer* t) { return t->interval() == 1000; });
    ASSERT_NE(secondTimer, timers.end());
    AttachedGame attached(*form);
    QSignalSpy ticks(*secondTimer, &QTimer::timeout);
    // qWait runs the event loop inside the box's callback, so the form's timer can fire while ask
    // is still waiting for its answer.
    answerNextBox("Нет", [](QMessageBox*) { QTest::qWait(2300); });
    form->view().ask("?", View::Answer::Yes);
    // 2300 ms holds at least two ticks of a running 1000 ms timer, wherever in its second the box
    // opens. Only a lower bound is checked, since a slow machine may wait longer.
    EXPECT_GE(ticks.count(), 2);
}

// The 10-second start is followed at once by one of 30 ms. A tick within 2 seconds can come only
// from the second start, and the further 100 ms would show a repeat.
TEST(WindowExposureTimer, firesOnceAndANewStartReplacesThePendingOne) {
    auto form = shownForm();
    QTimer* exposure = nullptr;
    // The exposure timer is known by being single-shot; were there several, the last one found
    // would be taken.
    for (QTimer* t : form->findChildren<QTimer*>())
        if (t->isSingleShot()) exposure = t;
    ASSERT_NE(exposure, nullptr);
    EXPECT_EQ(exposure->timerType(), Qt::PreciseTimer);
    QSignalSpy fired(exposure, &QTimer::timeout);
    form->view().startExposureTimer(10'000);
    form->view().startExposureTimer(30);
    EXPECT_TRUE(waitUntil([&] { return fired.count() == 1; }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(fired.count(), 1);
    form->view().startExposureTimer(30);
    // Stopped before the event loop runs again, so the 30 ms start has no chance to fire and the
    // count stays at 1.
    form->view().stopExposureTimer();
    QTest::qWait(100);
    EXPECT_EQ(fired.count(), 1);
}

// close() returns false when the window refuses the close event. The question is answered twice,
// since a first No must leave the window able to ask again.
TEST(WindowClosing, closingByOtherMeansAsksTheGameFirstAndStaysOpenOnNo) {
    auto form = shownForm();
    AttachedGame attached(*form);

    QString asked;
    answerNextBox("Нет", [&](QMessageBox* box) { asked = box->text(); });
    EXPECT_FALSE(form->close());
    EXPECT_EQ(asked, QString::fromStdString(kExitQuestion));
    EXPECT_TRUE(form->isVisible());

    answerNextBox("Да");
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}

TEST(WindowClosing, theGamesOwnExitClosesTheWindowWithoutAskingAgain) {
    auto form = shownForm();
    AttachedGame attached(*form);
    form->view().setVisible(Ctl::ExitButton, true);

    int questions = 0;
    // This answers one box and then stops polling. A second question would find nobody to answer
    // it and hold the test in its modal loop.
    answerNextBox("Да", [&](QMessageBox*) { ++questions; });
    // Inside the exit button, which takes up x 4 to 60 and y 5 to 21 at the design size.
    clickAt(*form, {30, 12});
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(openBoxes().empty());
}

// Covers a file that was preloaded and one that was not. The short wait gives a failure reported
// later, from the event loop, time to open a box.
TEST(WindowSound, aMissingSoundFileStaysSilentWithoutABox) {
    auto form = shownForm();
    form->view().preloadSound("Sounds/NoSuchSound.wav");
    form->view().playSound("Sounds/NoSuchSound.wav");
    form->view().playSound("Sounds/Другой.wav");
    QTest::qWait(50);
    EXPECT_TRUE(openBoxes().empty());
}

} // namespace
} // namespace vext::test
