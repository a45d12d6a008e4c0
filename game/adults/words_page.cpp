/*
 * Carries out the words page's actions. An action takes the number selected in the list, asks the
 * view for what is still needed, hands the request to book_ and passes the resulting Outcome to
 * report or reportRecording, which rebuild rows_, redraw and tell. rows_ is a copy of the book's
 * state made ready for display, so makeRow has to run after a change and before the view draws.
 * The two settings bypass the book and go straight to their files. load must come before
 * tellProblemsAtOpening, which tells the text load has gathered in loadProblem_.
 */
#include "words_page.h"

#include "word_return_setting.h"

#include <stdexcept>
#include <utility>

namespace vext {

namespace {

// An empty addition leaves the text alone, so callers pass on every problem string without testing
// it first: "a", then "", then "b" gives "a", a blank line and "b".
void addParagraph(std::string& text, const std::string& more) {
    if (!more.empty()) text += (text.empty() ? "" : "\n\n") + more;
}

constexpr std::string_view kAllFiles = "Все файлы";

} // namespace

// The reference points into the constant table kWordsButtons, so a caller may keep it for as long
// as the program runs.
const WordsButton& wordsButton(WordsAction action) {
    for (const WordsButton& button : kWordsButtons)
        if (button.action == action) return button;
    // The table has an entry for each of the nine actions, so this is reached only with a value
    // outside the enumeration.
    throw std::out_of_range("no such button");
}

// The fields are string views, which std::string's + did not accept for most of the language's
// life, hence the explicit copies. The first button's tooltip ends in " (F2)".
std::string tooltip(const WordsButton& button) {
    return std::string(button.tip) + " (" + std::string(button.shortcut.name) + ")";
}

// The switch has no default, so a compiler that checks enumerations can point out a mark added
// later without a colour. None leaves through the black at the end.
Rgb markColour(RowMark mark) {
    switch (mark) {
    case RowMark::Fault:
        return {170, 0, 0}; // dark red: something the grown-up should mend
    case RowMark::Note:
        return {0, 90, 160}; // blue: worth knowing, nothing wrong
    case RowMark::None:
        break;
    }
    return colour::black;
}

// The views in the result refer to string literals and stay valid after the return; only the
// vector of endings belongs to the filter itself.
FileFilter filterOf(FileKind kind) {
    switch (kind) {
    case FileKind::Picture:
        return {"Картинки", {"png", "jpg", "jpeg", "bmp", "gif"}, kAllFiles};
    case FileKind::Text:
        return {"Текстовые файлы", {"txt"}, kAllFiles};
    case FileKind::Recording:
        return {"Звукозаписи WAV", {"wav"}, kAllFiles};
    }
    // A value outside the enumeration gets a filter without endings, named as the one for all
    // files.
    return {kAllFiles, {}, kAllFiles};
}

UserFolder userFolderOf(FileKind kind) {
    switch (kind) {
    case FileKind::Picture:
        return UserFolder::Pictures;
    case FileKind::Text:
        return UserFolder::Documents;
    case FileKind::Recording:
        return UserFolder::Home;
    }
    return UserFolder::Home;
}

// One row more than there are words, so that word n sits at index n without shifting. Row 0 is
// never filled. Until load has run, the rows hold the defaults of WordsRow.
WordsPage::WordsPage(Files& files, WiderThanWordBox tooWide, Speech& speech, WordsPageView& view,
                     AudioSource& microphone)
    : files_(files), book_(files, std::move(tooWide)), speech_(speech), view_(view), microphone_(microphone),
      rows_(static_cast<std::size_t>(kWordLines) + 1) {}

void WordsPage::load(const std::string& extraProblem) {
    // Assigned, not appended: a second load starts its problems afresh. The paragraphs after it
    // keep the order book, extraProblem, voice, words' return.
    loadProblem_ = book_.load();
    addParagraph(loadProblem_, extraProblem);
    const VoiceSetting voice = readVoiceSetting(files_);
    addParagraph(loadProblem_, voice.problem);
    const WordReturnSetting wordsReturn = readWordReturnSetting(files_);
    addParagraph(loadProblem_, wordsReturn.problem);
    // Rows first, then showAll, because a view that draws from row() would otherwise show the
    // state before loading.
    refreshRows();
    view_.showAll();
    view_.showSayWords(voice.when);
    view_.showWordsReturn(wordsReturn.on);
    view_.showVoice(voiceText());
}

// Works on a copy, so loadProblem_ stays as load left it.
void WordsPage::tellProblemsAtOpening(bool gameRunning) {
    std::string text = loadProblem_;
    addParagraph(text, book_.checkWritable());
    // Settled before the note on the running game is added. That note alone is shown as Info;
    // together with a real problem it shares the box, and the box is a Problem.
    const bool problem = !text.empty();
    if (gameRunning) addParagraph(text, std::string(WordBook::kGameRunningNote));
    if (!text.empty()) view_.tell(text, problem ? Tone::Problem : Tone::Info);
}

std::string WordsPage::folderLine() const {
    return "Папка игры: " + files_.path("");
}

void WordsPage::refreshRows() {
    for (int n = 1; n <= kWordLines; ++n) makeRow(n);
}

// Builds a row anew from the book: the word's own marks come first, then the unsaved picture, then
// the recording's note. The same list is joined twice, so marks "a" and "b" give "a; b" in the row
// and two lines in the tip.
void WordsPage::makeRow(int number) {
    const WordEntry& word = book_.word(number);
    WordsRow& row = rows_.at(static_cast<std::size_t>(number));
    row.empty = word.text.empty();
    row.text = row.empty ? "(пустая строка)" : word.text;
    std::vector<std::string> marks;
    for (const WordMark& mark : word.marks) marks.push_back(mark.reason);
    if (word.picture == PictureState::New) marks.emplace_back("новая картинка, запишется при «Сохранить»");
    // Filled by recordingNote through the pointer. It tells a recording that is a fault from one
    // that is merely worth a note, which the text alone would not.
    bool brokenRecording = false;
    if (std::string note = book_.recordingNote(number, &brokenRecording); !note.empty())
        marks.push_back(std::move(note));
    // The row object is used again at each rebuild; without clearing, the old marks would stay in
    // front of the new ones.
    row.marks.clear();
    row.tip.clear();
    for (const std::string& mark : marks) {
        row.marks += (row.marks.empty() ? "" : "; ") + mark;
        row.tip += (row.tip.empty() ? "" : "\n") + mark;
    }
    // Fault is tested first and outweighs the rest: a new picture alone gives Note, a new picture
    // beside a broken recording gives Fault.
    row.mark = !word.marks.empty() || brokenRecording ? RowMark::Fault
               : marks.empty()                        ? RowMark::None
                                                      : RowMark::Note;
}

void WordsPage::refreshAll() {
    refreshRows();
    view_.showAll();
}

std::string WordsPage::wordName(int number) const {
    const std::string& text = book_.word(number).text;
    return text.empty() ? "(пустая строка " + std::to_string(number) + ")" : "«" + text + "»";
}

// Returns 0 when nothing usable is selected, and has then already told the grown-up; callers just
// return on 0 and must not add a message of their own.
int WordsPage::wordToActOn(int selected) {
    if (selected >= 1 && selected <= kWordLines) return selected;
    view_.tell("Сначала выберите слово в списке.", Tone::Info);
    return 0;
}

// The order matters: the event is noted first, then everything is redrawn, and a box comes last,
// so the page behind the box already shows the new state. The redraw happens after a refusal too.
// An outcome without a message is passed over in silence unless it is Refused.
bool WordsPage::report(const Outcome& outcome, std::string_view event, const std::string& detail) {
    if (outcome.done()) view_.noted(event, detail);
    refreshAll();
    if (outcome.status == Outcome::Refused)
        view_.tell(outcome.message, Tone::Problem);
    else if (!outcome.message.empty())
        view_.tell(outcome.message, Tone::Info);
    return outcome.done();
}

void WordsPage::run(WordsAction action, int selected) {
    switch (action) {
    case WordsAction::ChangeText:
        return changeText(selected);
    case WordsAction::ChoosePicture:
        return choosePicture(selected);
    case WordsAction::PutBack:
        return putBack(selected);
    case WordsAction::Move:
        return moveWord(selected);
    case WordsAction::PutWords:
        return putWordsFromFile(selected);
    case WordsAction::Recording:
        return recordVoice(selected);
    case WordsAction::RecordingFile:
        return chooseRecording(selected);
    case WordsAction::Listen:
        return listen(selected);
    case WordsAction::Save:
        // save returns a bool for mayClose, which a void function cannot hand on, so the return
        // stands by itself.
        save();
        return;
    }
}

// May call the book twice. The first call carries no choice about the picture; if the book answers
// Ask, the grown-up's reply becomes the PictureChoice of the second call.
void WordsPage::changeText(int selected) {
    const int n = wordToActOn(selected);
    if (!n) return;
    const std::string number = std::to_string(n);
    const auto typed =
        view_.askText("Быстрое чтение — слово номер " + number,
                      "Слово номер " + number + " (пусто — строка без слова):", book_.word(n).text);
    if (!typed) return;
    const std::string& text = *typed; // the book leaves out blanks typed by chance
    Outcome outcome = book_.changeText(n, text);
    if (outcome.status == Outcome::Ask) {
        // Yes maps to KeepTheirs and No to TakeMine. Cancel leaves before the second call, with
        // nothing reported or redrawn.
        const Answer answer = view_.ask({outcome.message, "Да", "Нет", "Отмена"});
        if (answer == Answer::Cancel) return;
        outcome = book_.changeText(
            n, text, answer == Answer::Yes ? PictureChoice::KeepTheirs : PictureChoice::TakeMine);
    }
    // The word is read back from the book after the change, so the noted text is the one the book
    // holds and not the one typed.
    report(outcome, "text-changed", number + " " + book_.word(n).text);
}

// The picture is made, previewed and only then taken: a refused preview leaves before takePicture,
// and the made picture is dropped with the local variable.
void WordsPage::choosePicture(int selected) {
    const int n = wordToActOn(selected);
    if (!n) return;
    const std::string path =
        view_.chooseFile("Быстрое чтение — картинка для слова " + wordName(n), FileKind::Picture);
    if (path.empty()) return;
    view_.busy(true); // a large photo takes a moment
    const MadePicture made = book_.makePicture(path);
    // Ended before either box below opens, so that the grown-up does not answer under a busy
    // cursor.
    view_.busy(false);
    if (!made.error.empty()) return view_.tell(made.error, Tone::Problem);
    if (!view_.previewPicture("Быстрое чтение — новая картинка слова " + wordName(n),
                              "Так картинка будет выглядеть в игре. Взять её для слова " + wordName(n) +
                                  "?\nОна сделана из файла " + path + ".",
                              made.preview))
        return;
    report(book_.takePicture(n, made), "picture-taken", std::to_string(n));
}

void WordsPage::putBack(int selected) {
    const int n = wordToActOn(selected);
    if (!n) return;
    const std::string folder = files_.path(std::string(kFormerPicturesFolder));
    const std::vector<std::string> names = book_.formerPictures();
    // Asked before the dialog opens, so the grown-up never gets an empty list to choose from.
    if (names.empty()) return view_.tell("В папке " + folder + " нет прежних картинок.", Tone::Info);
    const auto name = view_.chooseFormerPicture(
        "Картинки из папки " + folder + ". Какую вернуть слову " + wordName(n) + "?", names);
    // A cancelled dialog and an empty name are treated alike: nothing is put back.
    if (!name || name->empty()) return;
    report(book_.putBack(*name, n), "put-back", std::to_string(n));
}

void WordsPage::moveWord(int selected) {
    const int n = wordToActOn(selected);
    if (!n) return;
    const std::string number = std::to_string(n);
    const int to = view_.askNumber("Быстрое чтение — переставить слово",
                                   "На какой номер поставить слово " + wordName(n) + " (номер " + number +
                                       ")?\nСлово с того номера встанет на номер " + number + ".",
                                   n);
    // Covers the 0 of a cancelled dialog, a number outside the list and a move onto the word's own
    // place; all three end quietly.
    if (to < 1 || to > kWordLines || to == n) return;
    // The selection follows the word to its new number, but only after a move that was done. By
    // then report has redrawn every row. Moving word 40 to 1 is noted as "40 1".
    if (report(book_.moveWord(n, to), "moved", number + " " + std::to_string(to))) view_.selectWord(to);
}

// Does not go through wordToActOn, so it works with nothing selected; offeredNumber turns the
// selection into the number first suggested.
void WordsPage::putWordsFromFile(int selected) {
    const std::string path = view_.chooseFile("Быстрое чтение — слова из текстового файла", FileKind::Text);
    if (path.empty()) return;
    const int first = view_.askNumber("Быстрое чтение — слова из файла",
                                      "С какого номера поставить слова из файла (по одному на строке)?\n"
                                      "Если там уже стоят слова, игра сначала покажет, какие будут заменены.",
                                      book_.offeredNumber(selected));
    if (first < 1 || first > kWordLines) return;
    Outcome outcome = book_.putWordsFrom(path, first);
    // The first call asks for no replacing, so the book can answer Ask. After «Заменить» the call
    // is repeated with the same path and number and with Replace.
    if (outcome.status == Outcome::Ask) {
        // The empty label for no leaves two buttons, so anything other than Yes counts as giving
        // up.
        if (view_.ask({outcome.message, "Заменить", "", "Отмена"}) != Answer::Yes) return;
        outcome = book_.putWordsFrom(path, first, WordBook::Replacing::Replace);
    }
    if (report(outcome, "words-put", std::to_string(first))) view_.selectWord(first);
}

void WordsPage::chooseRecording(int selected) {
    const int n = wordToActOn(selected);
    if (!n) return;
    const std::string path =
        view_.chooseFile("Быстрое чтение — запись голоса для слова " + wordName(n), FileKind::Recording);
    if (path.empty()) return;
    reportRecording(n, book_.takeRecording(n, path));
}

void WordsPage::recordVoice(int selected) {
    const int n = wordToActOn(selected);
    if (!n) return;
    // Asked before the speech is stopped and the microphone started, so a word that cannot take a
    // recording disturbs nothing.
    if (const std::string refusal = book_.recordingRefusal(n); !refusal.empty())
        return view_.tell(refusal, Tone::Info);
    // Silence first: a word still being spoken by the computer could otherwise be heard by the
    // microphone.
    speech_.stop();
    VoiceRecorder recorder(files_, speech_, microphone_, book_.word(n).text);
    if (!recorder.start()) {
        view_.noted("no-microphone", {});
        return view_.tell(std::string(recording::kNoMicrophone), Tone::Problem);
    }
    view_.noted("recording-started", std::to_string(n));
    // Returns only when the dialog is over, so problem() and kept() are read afterwards. The
    // recorder lives no longer than this call; the view must not hold on to it.
    view_.runRecorder(recorder);
    // Tested before kept(), so a recording that met a problem is not stored. An empty kept()
    // without a problem ends with no message.
    if (!recorder.problem().empty()) return view_.tell(recorder.problem(), Tone::Problem);
    if (recorder.kept().empty()) return;
    reportRecording(n, book_.storeRecording(n, recorder.kept()));
}

void WordsPage::reportRecording(int n, const Outcome& outcome) {
    // Taken at once, not at «Сохранить»: only the word's own row changes.
    if (outcome.done()) view_.noted("recording-taken", std::to_string(n));
    // Rebuilt before showRow draws it, and after a refusal as well, so the row agrees with the
    // book whatever the outcome.
    makeRow(n);
    view_.showRow(n);
    if (outcome.status == Outcome::Refused)
        view_.tell(outcome.message, Tone::Problem);
    else if (!outcome.message.empty())
        view_.tell(outcome.message, Tone::Info);
}

void WordsPage::listen(int selected) {
    const int n = wordToActOn(selected);
    if (!n) return;
    // A reference into the book; it holds here because listening changes no word.
    const std::string& word = book_.word(n).text;
    if (word.empty()) return view_.tell("В строке " + std::to_string(n) + " нет слова.", Tone::Info);
    const VoiceSource source = chooseVoice(files_, speech_, word);
    // Whatever still sounds is cut off before the new word begins, and also when no voice is found
    // for it.
    speech_.stop();
    // Play and say draw their tickets from one counter, so no two starts share a number. A word
    // with no voice uses up none.
    if (source.kind == VoiceSourceKind::Recording)
        speech_.play(files_.path(source.file), source.durationMs, ++listenTicket_);
    else if (source.kind == VoiceSourceKind::System)
        speech_.say(word, ++listenTicket_);
    // A recording the game passes over, or no voice at all: said once, in one box.
    if (!source.problem.empty())
        view_.tell(source.problem +
                       (source.kind == VoiceSourceKind::System ? " Слово произносит голос компьютера." : ""),
                   Tone::Problem);
    else if (source.kind == VoiceSourceKind::None)
        view_.tell(
            voice_ ? "У слова «" + word +
                         "» нет записи голоса, а русского голоса на компьютере нет: игра его не произнесёт."
                   : "Голос компьютера ещё проверяется; попробуйте через несколько секунд.",
            Tone::Info);
}

// Busy ends before report, which may open a box. The result tells mayClose whether the window may
// go.
bool WordsPage::save() {
    view_.busy(true);
    const Outcome outcome = book_.save();
    view_.busy(false);
    return report(outcome, "saved", {});
}

// On failure the setting is read again from the file and shown, since the control already stands
// at the value that was not stored. Only a stored choice is noted.
void WordsPage::setSayWords(SayWords when) {
    if (const std::string problem = saveVoiceSetting(files_, when); !problem.empty()) {
        view_.tell(problem, Tone::Problem);
        view_.showSayWords(readVoiceSetting(files_).when);
        return;
    }
    // The choice's value is the index, so kSayWordsChoices must keep the order of SayWords.
    view_.noted("say-words", std::string(kSayWordsChoices[static_cast<std::size_t>(when)]));
}

void WordsPage::setWordsReturn(bool on) {
    if (const std::string problem = saveWordReturnSetting(files_, on); !problem.empty()) {
        view_.tell(problem, Tone::Problem);
        view_.showWordsReturn(readWordReturnSetting(files_).on);
        return;
    }
    view_.noted("words-return", on ? "on" : "off");
}

// Even an empty name sets voice_, which is what ends the "still being checked" state in voiceText
// and listen.
void WordsPage::voiceAnswered(const std::string& name) {
    voice_ = name;
    view_.noted("voice", name.empty() ? "none" : name);
    view_.showVoice(voiceText());
}

// Three states of voice_: unset, the voice is still being checked; empty, there is none; otherwise
// its name.
std::string WordsPage::voiceText() const {
    const std::string intro = "Голос: запись слова из папки voices, если она есть; иначе ";
    if (!voice_) return intro + "голос компьютера (проверяется…)";
    return voice_->empty()
               ? intro + "ничего: русского голоса на компьютере нет, слова без записи не прозвучат"
               : intro + "голос компьютера «" + *voice_ + "».";
}

bool WordsPage::mayClose() {
    if (!book_.unsaved()) return true;
    view_.noted("ask-save", {});
    switch (view_.ask({"Сохранить изменения в словах и картинках?", "Сохранить", "Не сохранять", "Отмена"})) {
    case Answer::Yes:
        // A save that fails returns false, so the window stays open with the changes still in it.
        // Answering No lets it close without touching the book.
        return save();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

} // namespace vext
