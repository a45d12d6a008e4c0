/*
 * Keeps the numbered word list with each word's picture and voice recording in memory, lets it be
 * edited, and writes the edits to disk in one save. Parallel arrays indexed by word number hold
 * the text with its marks, the picture's source and the recording's path, so an edit has to keep
 * them in step and then call remark(). load() fills them, the editing methods change memory and
 * set unsaved_, and save() rearranges the files with a way back, then loads afresh. Storing a
 * recording is the exception: it goes to disk at once.
 */
#include "word_book.h"

#include "bitmap_check.h"
#include "reasons.h"
#include "refused_lines.h"
#include "subject_file.h"
#include "text.h"
#include "voice.h"

#include <algorithm>

namespace vext {

namespace {

const std::string& kListFile = kWordListFile;
const std::string kSubjects = "subjects";
const std::string kFormer(kFormerPicturesFolder);
// A game picture is 80 KB; a file far beyond that is no picture of the game.
constexpr std::size_t kBitmapReadLimit = 16u << 20;

std::string quoted(const std::string& s) {
    return "«" + s + "»";
}

std::string levelWords(int number) {
    switch (groupOfWord(number)) {
    case 0:
        return "показывается с первого уровня";
    case 1:
        return "показывается со второго уровня";
    case 2:
        return "показывается с третьего уровня";
    default:
        return "не показывается в игре";
    }
}

// The first character of a word that Windows-1251 has no place for.
std::string firstOutsideCp1251(const std::string& word) {
    // Steps by whole UTF-8 characters, taking the length from the lead byte: «Ж» begins with D0,
    // so it is two bytes. A character cut short at the end stays in range, because substr() stops
    // there. Empty when every character has a place.
    std::size_t i = 0;
    while (i < word.size()) {
        const auto b = static_cast<unsigned char>(word[i]);
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        const std::string one = word.substr(i, len);
        if (!text::toCp1251(one)) return one;
        i += len;
    }
    return {};
}

// Why a word cannot name its picture file (subjectFile refuses it), in a few words.
std::string fileNameProblem(const std::string& word) {
    // Called for a word that subjectFile() has refused and that is not empty, so front() and
    // back() are valid. The tests run in order, and a word that none of them explains is put down
    // to a reserved device name.
    if (const std::size_t at = word.find_first_of("/\\:*?\"<>|"); at != std::string::npos)
        return "знак «" + word.substr(at, 1) + "» не может стоять в имени файла картинки";
    // Without the cast a Cyrillic byte could be negative where char is signed, and would pass for
    // a control character.
    for (char c : word)
        if (static_cast<unsigned char>(c) < 0x20) return "в слове управляющий знак";
    if (word.front() == ' ' || word.back() == ' ') return "пробел в начале или в конце слова";
    if (word.find("..") != std::string::npos || word.back() == '.')
        return "точка в конце или две точки подряд не годятся для имени файла картинки";
    return "так называется устройство Windows, и файла картинки с таким именем быть не может";
}

// Strips spaces and tabs, nothing else. A string of blanks comes back empty, which putWordsFrom()
// skips and changeText() takes as clearing the line.
std::string trimmed(std::string s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && blank(s[start])) ++start;
    return s.substr(start);
}

// The file name part of a name in the game folder.
std::string baseName(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

// One slot more than there are words, so that word n stands at index n; slot 0 is never a word,
// and the loops start at 1.
WordBook::WordBook(Files& files, WiderThanWordBox tooWide)
    : files_(files), tooWide_(std::move(tooWide)), words_(kWordLines + 1), sources_(kWordLines + 1),
      carriedVoices_(kWordLines + 1) {
    // The number belongs to the slot for good: moveWord() swaps the texts, not the entries.
    for (int n = 0; n <= kWordLines; ++n) words_[static_cast<std::size_t>(n)].number = n;
}

// Rebuilds everything from disk and drops unsaved edits. The words come first because picture and
// recording names are derived from them. Returns the first problem met, or an empty string; a
// problem does not stop the rest from loading.
std::string WordBook::load() {
    for (auto& w : words_) {
        w.text.clear();
        w.picture = PictureState::None;
        w.marks.clear();
    }
    std::fill(sources_.begin(), sources_.end(), Source{});
    std::fill(carriedVoices_.begin(), carriedVoices_.end(), std::string());
    loadedFiles_.clear();
    namedAtLoad_.clear();
    unsaved_ = false;

    std::string problem;
    const FileRead list = files_.read(kListFile, kWordListReadLimit);
    if (list.error) {
        problem = fileProblem(files_.path(kListFile),
                              "не удаётся прочитать список слов (" + reasonText(list.error) + ")");
    } else {
        // Read only as far as the game does: a longer file keeps its first lines.
        const WordList parsed = parseWordList(list.bytes);
        for (int n = 1; n <= kWordLines; ++n)
            words_[static_cast<std::size_t>(n)].text = parsed.words[static_cast<std::size_t>(n)];
    }

    // A plain file called subjects would make the picture reads fail one after another, so it is
    // told once here, unless the list has already given a problem to tell.
    std::error_code listed;
    for (const Files::Entry& entry : files_.list("", listed))
        if (entry.name == kSubjects && !entry.folder && problem.empty())
            problem = fileProblem(files_.path(kSubjects),
                                  "это файл, а на его месте должна быть папка с картинками");
    for (int n = 1; n <= kWordLines; ++n) {
        const std::optional<std::string> file = subjectFile(words_[static_cast<std::size_t>(n)].text);
        // Two equal words lead to the same file. The first one reads and checks it; the second
        // just points to it, and the file is entered in namedAtLoad_ once.
        if (!file || loadedFiles_.contains(*file)) {
            if (file && loadedFiles_.contains(*file)) sources_[static_cast<std::size_t>(n)].file = file;
            continue;
        }
        const FileRead picture = files_.read(*file, kBitmapReadLimit);
        // No file is an ordinary case: the word simply has no picture yet, and remark() says so.
        if (picture.error == std::errc::no_such_file_or_directory) continue;
        std::string why;
        if (picture.error == std::errc::not_a_directory) continue; // subjects/ is a file: said above
        if (picture.error)
            why = reasonText(picture.error);
        else if (picture.truncated)
            why = "файл слишком велик для картинки игры";
        else
            why = checkBitmap(picture.bytes);
        // An empty string here means the file passed its check, otherwise it is the reason it did
        // not. A damaged file is still the word's source, so remark() can name the damage and
        // save() can carry the file along.
        loadedFiles_[*file] = why;
        sources_[static_cast<std::size_t>(n)].file = file;
        // save() compares this list with the words as they are then, to find pictures that no word
        // uses any more.
        namedAtLoad_.push_back(*file);
    }
    // Remembers where each word's recording lay when the list was loaded. A later change of text
    // leaves this path alone, which is how save() knows what to rename.
    for (int n = 1; n <= kWordLines; ++n)
        if (const auto voice = recordingFile(words_[static_cast<std::size_t>(n)].text);
            voice && files_.exists(*voice))
            carriedVoices_[static_cast<std::size_t>(n)] = *voice;
    remark();
    return problem;
}

std::string WordBook::checkWritable() {
    // The empty name stands for the game folder itself. A subjects folder that does not exist is
    // passed over, since save() makes it.
    for (const std::string& folder : {std::string(), kSubjects}) {
        if (!folder.empty() && !files_.exists(folder)) continue;
        if (const std::error_code e = files_.checkWritable(folder))
            return "Папка «" + files_.path(folder) + "» закрыта для записи (" + reasonText(e) +
                   "): слова и картинки можно смотреть, но сохранить изменения не получится.";
    }
    return {};
}

// Works out the picture state and marks of every word anew, not just of the one edited, because a
// change at one number can add or remove the repeat mark at another. It has to run after any
// change to texts or sources.
void WordBook::remark() {
    for (int n = 1; n <= kWordLines; ++n) {
        WordEntry& w = words_[static_cast<std::size_t>(n)];
        const Source& source = sources_[static_cast<std::size_t>(n)];
        w.marks.clear();
        w.picture = PictureState::None;
        const std::optional<std::string> file = subjectFile(w.text);
        std::string damage;
        // New bytes come before a file on disk. A word that cannot name a file shows no picture,
        // yet its source is left in place, so correcting the word brings the picture back.
        if (file && source.bytes) {
            w.picture = PictureState::New;
        } else if (file && source.file) {
            // at() throws for a file that has no entry, so any code that gives a word a source
            // file must first put that file's check result into loadedFiles_.
            damage = loadedFiles_.at(*source.file);
            w.picture = damage.empty() ? PictureState::OnDisk : PictureState::Damaged;
        }
        // An empty line gets no marks, and the code below may count on at least one character.
        if (w.text.empty()) continue;
        if (w.picture == PictureState::None) w.marks.push_back({WordMarkKind::NoPicture, "нет картинки"});
        if (w.picture == PictureState::Damaged)
            w.marks.push_back({WordMarkKind::BadPicture, "игра не прочтёт картинку: " + damage});
        // The measuring function may be unset, so it is tested before the call. Numbers past
        // kLastShownWord are not measured.
        if (n <= kLastShownWord && tooWide_ && tooWide_(w.text))
            w.marks.push_back(
                {WordMarkKind::TooWide, "не входит в рамку первого уровня (игра напишет его мельче)"});
        if (const std::string letter = firstOutsideCp1251(w.text); !letter.empty())
            w.marks.push_back({WordMarkKind::NotInCodePage,
                               "знака " + quoted(letter) + " нет в кодировке списка (Windows-1251)"});
        if (!file) w.marks.push_back({WordMarkKind::NotAFileName, fileNameProblem(w.text)});
        // Names the lowest other number with the same word, once. With one word at 2, 5 and 9,
        // number 2 is told of 5, while 5 and 9 are told of 2.
        for (int m = 1; m <= kWordLines; ++m)
            if (m != n && words_[static_cast<std::size_t>(m)].text == w.text) {
                w.marks.push_back({WordMarkKind::Twice, "такое же слово под номером " + std::to_string(m)});
                break;
            }
    }
}

// Decodes afresh at each call, from the unsaved bytes if there are any, else from the file. A
// number out of range, no picture, or a file that failed its check gives empty pixels.
Pixels WordBook::picture(int number) const {
    if (number < 1 || number > kWordLines) return {};
    const Source& source = sources_[static_cast<std::size_t>(number)];
    if (source.bytes) return decodePicture(*source.bytes);
    if (!source.file || !loadedFiles_.at(*source.file).empty()) return {};
    const FileRead r = files_.read(*source.file, kBitmapReadLimit);
    return r.error ? Pixels{} : decodePicture(r.bytes);
}

// A picture file named name that no word but except takes with it: a file left by a word that is
// gone, or by a word whose picture this is.
std::optional<std::string> WordBook::ownerlessFile(const std::string& name, int except) const {
    // Ownership goes by the sources, not the texts. If «кот» became «кит» and took its picture
    // along, the file of «кот» still has an owner, though no word has that name now.
    for (int m = 1; m <= kWordLines; ++m)
        if (m != except && sources_[static_cast<std::size_t>(m)].file == name) return std::nullopt;
    if (!files_.exists(name)) return std::nullopt;
    return name;
}

// All refusals and the question about two pictures come before the texts and sources are touched,
// so a caller that gets Refused or Ask finds the words as they were and can call again with an
// answer.
Outcome WordBook::changeText(int number, const std::string& wanted, PictureChoice choice) {
    if (number < 1 || number > kWordLines)
        return {Outcome::Refused, "Номер слова должен быть от 1 до " + std::to_string(kWordLines) + "."};
    const std::string word = trimmed(wanted);
    if (!text::isUtf8(word)) return {Outcome::Refused, "Слово записано в неизвестной кодировке."};
    if (word.find_first_of("\r\n") != std::string::npos)
        return {Outcome::Refused, "В слове не может быть перевода строки."};
    if (text::charCount(word) > kWordLength)
        return {Outcome::Refused, "Слово " + quoted(word) + " длиннее " + std::to_string(kWordLength) +
                                      " букв: игра оставит только первые " + std::to_string(kWordLength) +
                                      "."};
    const auto at = static_cast<std::size_t>(number);
    // The same word after trimming is no change: it returns before unsaved_ is set.
    if (words_[at].text == word) return {};

    Source& mine = sources_[at];
    const std::optional<std::string> target = subjectFile(word);
    // The picture the new word has already: its file on disk, or the picture of the same word
    // standing at another number.
    std::optional<Source> theirs;
    if (target) {
        // The same word at another number is looked at first, because its picture may be new and
        // not on disk yet.
        for (int m = 1; m <= kWordLines && !theirs; ++m)
            if (m != number && words_[static_cast<std::size_t>(m)].text == word &&
                sources_[static_cast<std::size_t>(m)].any())
                theirs = sources_[static_cast<std::size_t>(m)];
        // When the word gets back the name its own file has («кот» to «кит» and back to «кот»),
        // the file found would be its own, and there is nothing to ask.
        if (!theirs && mine.file != target)
            if (const auto file = ownerlessFile(*target, number)) theirs = Source{file, std::nullopt};
    }
    // A file that no word named at load has no check result yet. It is checked here because
    // remark() will look it up.
    if (theirs && theirs->file && !loadedFiles_.contains(*theirs->file)) {
        const FileRead r = files_.read(*theirs->file, kBitmapReadLimit);
        loadedFiles_[*theirs->file] = r.error ? reasonText(r.error)
                                      : r.truncated ? "файл слишком велик для картинки игры"
                                                    : checkBitmap(r.bytes);
    }
    if (theirs && mine.any()) {
        // Both words bring a picture and one has to give way. Any choice other than Ask and
        // KeepTheirs leaves this word's own source in place, and save() then puts the other file
        // aside.
        if (choice == PictureChoice::Ask)
            return {Outcome::Ask, "У слова " + quoted(word) + " уже есть своя картинка (" +
                                      subjectFileShown(word) +
                                      "). Оставить ему эту картинку? Если нет, слово " +
                                      "возьмёт картинку слова " + quoted(words_[at].text) +
                                      ", а прежняя будет сохранена в папке " + shownPath(kFormer) + "."};
        if (choice == PictureChoice::KeepTheirs) mine = *theirs;
    } else if (theirs) {
        mine = *theirs;
    }
    // carriedVoices_ is deliberately not changed with the text: it still points to the old name's
    // recording, which save() moves to the new name.
    words_[at].text = word;
    unsaved_ = true;
    remark();
    return {};
}

// Reads and converts without touching the book, so the result can be looked at before
// takePicture() puts it at a number. Whatever goes wrong ends up in the error field, worded with
// the path.
MadePicture WordBook::makePicture(const std::string& path) {
    const FileRead r = files_.read(path, kPictureFileLimit);
    MadePicture made;
    if (r.error)
        made.error = fileProblem(path, reasonText(r.error));
    else if (r.truncated)
        made.error = fileProblem(path, "файл слишком велик для картинки (больше " +
                                           std::to_string(kPictureFileLimit >> 20) + " МБ)");
    else if (made = makeGamePicture(r.bytes); !made.error.empty())
        made.error = fileProblem(path, made.error);
    return made;
}

Outcome WordBook::takePicture(int number, const MadePicture& made) {
    if (number < 1 || number > kWordLines)
        return {Outcome::Refused, "Номер слова должен быть от 1 до " + std::to_string(kWordLines) + "."};
    if (!made.error.empty() || made.bmp.empty()) return {Outcome::Refused, made.error};
    const WordEntry& w = words_[static_cast<std::size_t>(number)];
    if (w.text.empty()) return {Outcome::Refused, "Сначала впишите слово: картинка называется по нему."};
    if (!subjectFile(w.text))
        return {Outcome::Refused,
                "Слово " + quoted(w.text) +
                    " не может быть именем файла, и картинку для него не сохранить: измените слово."};
    // The new bytes replace the whole source, link to the old file included. That file stays on
    // disk until save(), which puts it aside when it stands in the new picture's place or no word
    // uses it.
    sources_[static_cast<std::size_t>(number)] = Source{std::nullopt, made.bmp};
    unsaved_ = true;
    remark();
    return {};
}

// Exchanges two lines and shifts nothing: moving 3 to 10 brings the old word 10 to 3, and 4 to 9
// keep their places. An empty line may be either end of the exchange.
Outcome WordBook::moveWord(int from, int to) {
    if (from < 1 || from > kWordLines || to < 1 || to > kWordLines)
        return {Outcome::Refused, "Номер слова должен быть от 1 до " + std::to_string(kWordLines) + "."};
    if (from == to) return {};
    // Text, picture and recording path must be swapped together, or a word would end up with
    // another word's picture or recording.
    std::swap(words_[static_cast<std::size_t>(from)].text, words_[static_cast<std::size_t>(to)].text);
    std::swap(sources_[static_cast<std::size_t>(from)], sources_[static_cast<std::size_t>(to)]);
    std::swap(carriedVoices_[static_cast<std::size_t>(from)], carriedVoices_[static_cast<std::size_t>(to)]);
    unsaved_ = true;
    remark();
    const std::string& moved = words_[static_cast<std::size_t>(to)].text;
    return {Outcome::Done, moved.empty() ? std::string()
                                         : "Слово " + quoted(moved) + " теперь под номером " +
                                               std::to_string(to) + " и " + levelWords(to) + "."};
}

int WordBook::offeredNumber(int selected) const {
    // Gaps before the last filled line are not offered: with words at 1, 2 and 5 the answer is 6.
    // When the last line is filled there is no free end, and the selected line is offered, or 1 if
    // none is validly selected.
    int last = kWordLines;
    while (last > 0 && words_[static_cast<std::size_t>(last)].text.empty()) --last;
    if (last < kWordLines) return last + 1;
    return selected >= 1 && selected <= kWordLines ? selected : 1;
}

// Puts the file's words in one after another from number first, or changes nothing at all. With
// Replacing::Ask it returns a question when other words would be lost; the caller then calls
// again, and the file is read a second time.
Outcome WordBook::putWordsFrom(const std::string& path, int first, Replacing replacing) {
    if (first < 1 || first > kWordLines)
        return {Outcome::Refused, "Номер слова должен быть от 1 до " + std::to_string(kWordLines) + "."};
    const FileRead r = files_.read(path, kWordListReadLimit);
    if (r.error) return {Outcome::Refused, fileProblem(path, reasonText(r.error))};
    if (r.truncated)
        return {Outcome::Refused, fileProblem(path, "файл слишком велик для списка слов (больше " +
                                                        std::to_string(kWordListReadLimit >> 20) + " МБ)")};
    // One word a line, UTF-8 or Windows-1251 by the list reader's rule (a byte order mark, or
    // well-formed UTF-8 with letters past ASCII), read up to a Ctrl+Z as the game reads its list.
    // The whole file decides, not only the first 135 lines: the lines refused do not count.
    std::string_view bytes = std::string_view(r.bytes).substr(0, r.bytes.find('\x1A'));
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    if (bom) bytes.remove_prefix(3);
    const bool utf8 = bom || text::isUtf8(bytes);
    struct Line {
        int number = 0; // in the file, blank lines counted
        std::string word;
    };
    std::vector<Line> taken;
    RefusedLines refused;
    int lineNumber = 0;
    while (!bytes.empty()) {
        // A last line without a line feed gives npos: substr() takes what is left and the loop
        // ends. A line feed at the very end starts no further line.
        const std::size_t end = bytes.find('\n');
        std::string_view raw = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        ++lineNumber;
        std::string line(raw);
        std::erase(line, '\r'); // a CR ends no line of the list either
        const std::string word = trimmed(utf8 ? line : text::fromCp1251(line));
        if (word.empty()) continue;
        if (text::charCount(word) > kWordLength)
            refused.add(lineNumber, text::firstChars(word, kWordLength) + "…",
                        "длиннее " + std::to_string(kWordLength) + " букв");
        else
            taken.push_back({lineNumber, word});
    }
    // Two different failures: a file with nothing but blank lines, and a file whose words were all
    // too long, where the lines are listed so that they can be mended.
    if (taken.empty())
        return {Outcome::Refused, refused.empty() ? fileProblem(path, "в файле нет ни одного слова")
                                                  : fileProblem(path, "ни одно слово не вставлено") +
                                                        refused.said("Не подошли строки:")};
    // Counts the first number too: with 135 lines, starting at 130 leaves 6 places. A file of 7
    // words is then refused whole, not cut short.
    const int room = kWordLines - first + 1;
    if (static_cast<int>(taken.size()) > room)
        return {Outcome::Refused, fileProblem(path, "в файле " +
                                                        text::counted(static_cast<long long>(taken.size()),
                                                                      "слово", "слова", "слов") +
                                                        ", а с номера " + std::to_string(first) +
                                                        " помещается только " + std::to_string(room))};
    // A word stays what it was when the file has the same word at its number: not replaced.
    std::vector<int> replacedNumbers;
    // Blank and refused lines have dropped out of taken by now, so words that stood apart in the
    // file go to neighbouring numbers.
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const auto at = static_cast<std::size_t>(first) + k;
        if (!words_[at].text.empty() && words_[at].text != taken[k].word)
            replacedNumbers.push_back(static_cast<int>(at));
    }
    if (replacing == Replacing::Ask && !replacedNumbers.empty())
        return {Outcome::Ask, replaceQuestion(replacedNumbers)};
    // Put together now because the next loop overwrites the old words.
    std::string replaced;
    for (const int number : replacedNumbers)
        replaced += (replaced.empty() ? "" : ", ") + std::to_string(number) + " " +
                    quoted(words_[static_cast<std::size_t>(number)].text);
    // The whole range is cleared before any file is looked for. If «кот», «пёс» become «пёс»,
    // «кот», each finds its own picture again; in a single loop the picture of «пёс» would still
    // belong to number 2 when number 1 asked for it.
    for (std::size_t k = 0; k < taken.size(); ++k) {
        const auto at = static_cast<std::size_t>(first) + k;
        words_[at].text = taken[k].word;
        sources_[at] = {};
        carriedVoices_[at].clear(); // a word's own recording is found by its name
    }
    // A new word that has a picture on disk that no other word takes, takes it.
    for (std::size_t k = 0; k < taken.size(); ++k) {
        // Goes in order of numbers, so of two equal words the first gets the file; when the second
        // asks, it already has an owner.
        const int number = first + static_cast<int>(k);
        if (const auto target = subjectFile(words_[static_cast<std::size_t>(number)].text))
            if (const auto file = ownerlessFile(*target, number)) {
                if (!loadedFiles_.contains(*file)) {
                    const FileRead p = files_.read(*file, kBitmapReadLimit);
                    loadedFiles_[*file] = p.error ? reasonText(p.error)
                                          : p.truncated ? "файл слишком велик для картинки игры"
                                                        : checkBitmap(p.bytes);
                }
                sources_[static_cast<std::size_t>(number)].file = file;
            }
    }
    unsaved_ = true;
    remark();
    // Three words from number 10 end at 12.
    const int last = first + static_cast<int>(taken.size()) - 1;
    std::string said =
        first == last
            ? "Вставлено 1 слово: под номером " + std::to_string(first) + "."
            : "Вставлено " + text::counted(static_cast<long long>(taken.size()), "слово", "слова", "слов") +
                  ": с номера " + std::to_string(first) + " по " + std::to_string(last) + ".";
    if (!replaced.empty()) said += "\nЗаменены: " + replaced + ".";
    said += refused.said("Не вставлены:");
    said += replaced.empty() ? "\nНовые слова попадут в игру только после «Сохранить»."
                             : "\nПрежние слова вернутся, если закрыть окно без сохранения: новые попадут "
                               "в игру только после «Сохранить».";
    return {Outcome::Done, said};
}

std::string WordBook::replaceQuestion(const std::vector<int>& numbers) const {
    // A short list, so that the box fits a small screen whatever the file holds.
    constexpr std::size_t kListed = 10;
    const auto count = static_cast<long long>(numbers.size());
    std::string question =
        "Слова из файла заменят " + text::counted(count, "слово", "слова", "слов") + " списка:";
    // Of 14 words, the first ten are listed here with their numbers, and the line after them
    // counts the other 4.
    for (std::size_t k = 0; k < numbers.size() && k < kListed; ++k)
        question += "\n" + std::to_string(numbers[k]) + " " +
                    quoted(words_[static_cast<std::size_t>(numbers[k])].text);
    if (numbers.size() > kListed)
        question +=
            "\n…и ещё " + text::counted(count - static_cast<long long>(kListed), "слово", "слова", "слов");
    return question + "\n\nЗаменить эти слова?";
}

std::vector<std::string> WordBook::formerPictures() {
    std::error_code e;
    std::vector<std::string> names;
    for (const Files::Entry& entry : files_.list(kFormer, e))
        if (!entry.folder) names.push_back(entry.name);
    // Sorted so that the order shown does not depend on how the folder happens to list its files.
    std::sort(names.begin(), names.end());
    return names;
}

// Makes a picture that was put aside the picture of a word. The file is copied into memory and
// stays in its folder; the copy reaches subjects at the next save().
Outcome WordBook::putBack(const std::string& name, int number) {
    if (number < 1 || number > kWordLines)
        return {Outcome::Refused, "Номер слова должен быть от 1 до " + std::to_string(kWordLines) + "."};
    const std::string file = kFormer + "/" + name;
    const FileRead r = files_.read(file, kBitmapReadLimit);
    if (r.error) return {Outcome::Refused, fileProblem(files_.path(file), reasonText(r.error))};
    if (r.truncated)
        return {Outcome::Refused, fileProblem(files_.path(file), "файл слишком велик для картинки игры")};
    if (const std::string why = checkBitmap(r.bytes); !why.empty())
        return {Outcome::Refused, fileProblem(files_.path(file), why)};
    // The bytes are already a game picture and need no conversion. Passing them as a made one lets
    // takePicture() apply its own refusals.
    MadePicture made;
    made.bmp = r.bytes;
    return takePicture(number, made);
}

// Goes from what is easy to abandon to what is not: encode the list, pair pictures with names,
// write new pictures under temporary names, move files, and replace the list last. A failure on
// the way takes the earlier steps back and leaves the book in memory as it was, so the user can
// correct the cause and save again.
Outcome WordBook::save() {
    WordArray list{};
    for (int n = 1; n <= kWordLines; ++n)
        list[static_cast<std::size_t>(n)] = words_[static_cast<std::size_t>(n)].text;
    // Encoded before any file is touched, so a word the list cannot hold refuses the save with the
    // disk unchanged. The loop below then finds the word and the character to name.
    const std::optional<std::string> listBytes = encodeWordList(list);
    if (!listBytes) {
        for (int n = 1; n <= kWordLines; ++n)
            if (const std::string letter = firstOutsideCp1251(list[static_cast<std::size_t>(n)]);
                !letter.empty())
                return {Outcome::Refused, "Слово " + quoted(list[static_cast<std::size_t>(n)]) + " (номер " +
                                              std::to_string(n) + ") не записать в " + kListFile +
                                              ": знака " + quoted(letter) +
                                              " нет в кодировке Windows-1251. Измените слово."};
    }

    // Which word's picture each picture file gets (the first of two same words).
    struct Placed {
        std::string target;
        Source source;
        // Stays empty for a picture that already lies under its word's name; such a picture is not
        // moved at all.
        std::string staged; // where it waits before it is moved into place
    };
    std::vector<Placed> placed;
    for (int n = 1; n <= kWordLines; ++n) {
        const Source& source = sources_[static_cast<std::size_t>(n)];
        const auto target = subjectFile(words_[static_cast<std::size_t>(n)].text);
        if (!target || !source.any()) continue;
        if (std::any_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.target == *target; }))
            continue;
        placed.push_back({*target, source, {}});
    }

    // The message promises that the game's files are as they were, so once anything has been
    // written or moved, undo() or removeWritten() must run before this.
    const auto failed = [this](const std::string& name, std::error_code e) {
        return Outcome{Outcome::Refused,
                       fileProblem(files_.path(name), "не удалось сохранить (" + reasonText(e) +
                                                          "); файлы игры остались как были")};
    };
    if (const std::error_code e = files_.makeFolder(kSubjects)) return failed(kSubjects, e);

    // One counter serves both kinds of temporary name, so a number is not used twice in a save: a
    // new picture may get 1 and a renamed one 2. Names left in the folder from before are skipped.
    int counter = 0;
    const auto freeName = [&](const std::string& stem) {
        std::string name;
        do name = kSubjects + "/" + stem + "-" + std::to_string(++counter) + ".tmp";
        while (files_.exists(name));
        return name;
    };
    std::vector<std::string> written;
    const auto removeWritten = [&] {
        for (const std::string& name : written) files_.remove(name);
    };
    // New pictures are written first, beside: a full disk stops the save here, nothing yet moved.
    for (Placed& p : placed) {
        if (!p.source.bytes) continue;
        p.staged = freeName("~сохранение");
        if (const std::error_code e = files_.replace(p.staged, *p.source.bytes)) {
            // A write that failed may leave part of a file, and this name is not in written yet,
            // so removeWritten() would miss it.
            files_.remove(p.staged);
            removeWritten();
            return failed(p.target, e);
        }
        written.push_back(p.staged);
    }

    // Then only moves, each undone in reverse order should a later step fail.
    std::vector<std::pair<std::string, std::string>> moves;
    const auto undo = [&] {
        // The order matters for a file that moved twice: one that went from «кот.bmp» to a
        // temporary name and on to «кит.bmp» can only go back through the same names, last step
        // first.
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) files_.move(it->second, it->first);
        // Has to follow the moves back: only then are the new pictures under their temporary names
        // again, which are the names written holds.
        removeWritten();
    };
    const auto move = [&](const std::string& from, const std::string& to) {
        const std::error_code e = files_.move(from, to);
        // Only a move that succeeded is noted, so undo() does not try to reverse one that never
        // happened.
        if (!e) moves.emplace_back(from, to);
        return e;
    };
    int setAside = 0;
    // Moves a picture to the former pictures' folder under the first free name: «кот.bmp», then
    // «кот (2).bmp», «кот (3).bmp». It goes through move(), so a later failure brings the picture
    // back.
    const auto putAside = [&](const std::string& file) -> std::error_code {
        if (const std::error_code e = files_.makeFolder(kFormer)) return e;
        std::string stem = baseName(file);
        // Cuts the four characters of the ending, so that the number goes before it. The length
        // test keeps a name that is nothing but the ending from becoming empty.
        if (stem.size() > 4 && stem.ends_with(".bmp")) stem.resize(stem.size() - 4);
        for (int k = 1;; ++k) {
            const std::string name =
                kFormer + "/" + stem + (k == 1 ? "" : " (" + std::to_string(k) + ")") + ".bmp";
            if (files_.exists(name)) continue;
            const std::error_code e = move(file, name);
            // The name was free a moment ago; should it be taken meanwhile, the next number is
            // tried. Any other error ends the search and goes to the caller.
            if (e == std::errc::file_exists) continue;
            if (!e) ++setAside;
            return e;
        }
    };
    // Every renamed picture leaves its old name before any takes its new one. Two words that
    // exchange names need this: whichever picture went first would find the other still in its
    // place.
    for (Placed& p : placed)
        if (p.source.file && *p.source.file != p.target) {
            p.staged = freeName("~перенос");
            if (const std::error_code e = move(*p.source.file, p.staged)) {
                undo();
                return failed(*p.source.file, e);
            }
        }
    // Whatever stands where a new picture goes, and the pictures no word names any more, are kept.
    std::vector<std::string> aside;
    for (const Placed& p : placed)
        if (!p.staged.empty()) aside.push_back(p.target);
    // Looks only at files that a word named at load and that are now neither a target nor a
    // source. Other files lying in subjects are left alone unless a picture needs their name.
    for (const std::string& file : namedAtLoad_)
        if (std::none_of(placed.begin(), placed.end(),
                         [&](const Placed& p) { return p.target == file || p.source.file == file; }))
            aside.push_back(file);
    // A target's place may be empty: there was no file of that name, or the step above has just
    // moved it away.
    for (const std::string& file : aside)
        if (files_.exists(file))
            if (const std::error_code e = putAside(file)) {
                undo();
                return failed(file, e);
            }
    // By now the targets' places are cleared and each waiting picture, new or renamed, can take
    // its name.
    for (const Placed& p : placed)
        if (!p.staged.empty())
            if (const std::error_code e = move(p.staged, p.target)) {
                undo();
                return failed(p.target, e);
            }
    // A renamed word's recording goes with it. It stays where it is while a word still has the old
    // name, and is never put over the new word's own recording.
    std::string voicesKept;
    for (int n = 1; n <= kWordLines; ++n) {
        const std::string& carried = carriedVoices_[static_cast<std::size_t>(n)];
        const auto target = recordingFile(words_[static_cast<std::size_t>(n)].text);
        // Nothing to do when the word carries no recording, cannot name one, still has the same
        // name, or the file has gone since loading.
        if (carried.empty() || !target || *target == carried || !files_.exists(carried)) continue;
        // Starts past slot 0, which is no word. If «кот» at 3 became «кит» while «кот» still
        // stands at 8, the recording stays with 8.
        if (std::any_of(words_.begin() + 1, words_.end(),
                        [&](const WordEntry& w) { return recordingFile(w.text) == carried; }))
            continue;
        if (files_.exists(*target)) {
            // Not a failure: the save goes on, and this sentence is added to its message.
            voicesKept += "\nЗапись " + shownPath(carried) + " осталась под прежним именем: у слова " +
                          quoted(words_[static_cast<std::size_t>(n)].text) + " уже есть своя запись.";
            continue;
        }
        // The same move() as for pictures, so a failure here or at the list below takes pictures
        // and recordings back together.
        if (const std::error_code e = move(carried, *target)) {
            undo();
            return failed(carried, e);
        }
    }
    // Last on purpose: undo() can reverse moves but not this replacement, so no step that could
    // still fail may come after it.
    if (const std::error_code e = files_.replace(kListFile, *listBytes)) {
        undo();
        return failed(kListFile, e);
    }

    // Memory still describes the files by their old names. Loading again points the sources and
    // recordings at the new ones, starts namedAtLoad_ afresh and clears unsaved_.
    load();
    return {Outcome::Done, (setAside == 0 ? "Сохранено."
                                          : "Сохранено. Картинок, убранных в папку " + shownPath(kFormer) +
                                                ": " + std::to_string(setAside) + ".") +
                               voicesKept};
}

// Describes the recording the word has: the file under its present name, checked each time, or
// else the one from its old name that is to move at the next save. Empty when there is neither.
// broken may be null; it becomes true only when the file under the present name is no good.
std::string WordBook::recordingNote(int number, bool* broken) {
    if (broken) *broken = false;
    const std::string& word = this->word(number).text;
    const std::optional<std::string> file = recordingFile(word);
    if (word.empty() || !file) return {};
    if (!files_.exists(*file)) {
        const std::string& carried = carriedVoices_[static_cast<std::size_t>(number)];
        // After «кот» became «кит», carried still names the recording of «кот», and that file must
        // still exist for the note to promise it.
        if (carried.empty() || carried == *file || !files_.exists(carried)) return {};
        return "запись голоса " + shownPath(carried) + " перейдёт к слову при «Сохранить»";
    }
    const FileRead read = files_.read(*file, kRecordingReadLimit);
    // A failed read is put in the form of a failed check, so both are told by the same branch
    // below.
    const RecordingCheck check =
        read.error ? RecordingCheck{reasonText(read.error), 0} : checkRecording(read.bytes, read.truncated);
    if (!check.ok()) {
        if (broken) *broken = true;
        return "запись голоса не годится: " + check.problem;
    }
    // Rounded to the nearest tenth: 1260 ms gives 13 and reads «1,3 с».
    const int tenths = (check.durationMs + 50) / 100;
    return "есть запись голоса, " + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " с";
}

// Why this line cannot have a recording, or an empty string when it can. takeRecording() asks
// before it reads the file, and storeRecording() asks again because it can be called directly.
std::string WordBook::recordingRefusal(int number) const {
    const std::string& word = this->word(number).text;
    if (word.empty()) return "В строке " + std::to_string(number) + " нет слова.";
    if (!recordingFile(word)) return "Слово «" + word + "» не годится для имени файла записи.";
    return {};
}

Outcome WordBook::takeRecording(int number, const std::string& path) {
    if (std::string refusal = recordingRefusal(number); !refusal.empty())
        return {Outcome::Refused, std::move(refusal)};
    const FileRead read = files_.read(path, kRecordingReadLimit);
    if (read.error)
        return {Outcome::Refused, fileProblem(path, "не прочитан (" + reasonText(read.error) + ")")};
    if (const RecordingCheck check = checkRecording(read.bytes, read.truncated); !check.ok())
        return {Outcome::Refused, fileProblem(path, check.problem)};
    // The file's bytes are stored as they are, with no conversion; that is why the check comes
    // first.
    return storeRecording(number, read.bytes);
}

// Writes to disk at once, without waiting for save(), under the word as it now stands in memory,
// even if that text is not saved yet. It does not check the bytes, so the caller must pass a
// complete recording.
Outcome WordBook::storeRecording(int number, std::string_view bytes) {
    if (std::string refusal = recordingRefusal(number); !refusal.empty())
        return {Outcome::Refused, std::move(refusal)};
    const std::string& word = this->word(number).text;
    const std::optional<std::string> target = recordingFile(word);

    const auto failed = [this](const std::string& name, std::error_code e) {
        return Outcome{Outcome::Refused,
                       fileProblem(files_.path(name), "запись не сохранена (" + reasonText(e) + ")")};
    };
    if (const std::error_code e = files_.makeFolder(kVoicesFolder)) return failed(kVoicesFolder, e);
    // The recording the word had is kept, under a name not taken yet.
    std::string aside;
    if (files_.exists(*target)) {
        if (const std::error_code e = files_.makeFolder(kFormerVoicesFolder))
            return failed(kFormerVoicesFolder, e);
        // Tries the plain name, then «(2)», «(3)» and so on, and stops once a move has set aside.
        // A name taken between the test and the move counts as taken; another error ends the whole
        // call before anything is written.
        for (int k = 1; aside.empty() && k < 1000; ++k) {
            const std::string name =
                kFormerVoicesFolder + "/" + word + (k == 1 ? "" : " (" + std::to_string(k) + ")") + ".wav";
            if (files_.exists(name)) continue;
            const std::error_code e = files_.move(*target, name);
            if (e == std::errc::file_exists) continue;
            if (e) return failed(*target, e);
            aside = name;
        }
    }
    if (const std::error_code e = files_.replace(*target, bytes)) {
        // Puts the earlier recording back, so that a failed write does not leave the word without
        // the one it had.
        if (!aside.empty()) files_.move(aside, *target);
        return failed(*target, e);
    }
    // The word now has a recording of its own name: the one it carried stays with its old name.
    carriedVoices_[static_cast<std::size_t>(number)] = *target;
    return {Outcome::Done, "Запись для слова «" + word + "» сохранена: " + shownPath(*target) + "." +
                               (aside.empty() ? "" : " Прежняя запись убрана в " + shownPath(aside) + ".")};
}

} // namespace vext
