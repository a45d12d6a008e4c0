#pragma once
// The game's words and pictures as a grown-up changes them: the model a words-and-pictures window
// shows, and every operation it calls. Changes are kept in memory until save(); nothing a teacher
// had is ever deleted (a replaced picture, or one no word names any more, is moved into
// subjects/прежние/).
#include "files.h"
#include "game_picture.h"
#include "wordlist.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vext {

inline constexpr std::string_view kFormerPicturesFolder = "subjects/прежние";

// What is wrong with a word (several may be).
enum class WordMarkKind {
    NoPicture,     // «нет картинки»
    BadPicture,    // the game cannot read its picture
    TooWide,       // wider than the one-word box at level 1 (the game sets it smaller)
    NotInCodePage, // a letter Windows-1251 cannot hold
    NotAFileName,  // a character a file name cannot hold
    Twice,         // the same word stands at another number too
};
struct WordMark {
    WordMarkKind kind{};
    std::string reason; // short, Russian, e.g. «нет картинки», «такое же слово под номером 12»
};

enum class PictureState {
    None,    // no picture file for the word
    OnDisk,  // its file in subjects/, as saved
    New,     // chosen or put back, written at save()
    Damaged, // a file is there but the game cannot read it
};

struct WordEntry {
    int number = 0;   // 1..135
    std::string text; // UTF-8; empty for an empty line
    PictureState picture = PictureState::None;
    std::vector<WordMark> marks;
};

// Whether a word is wider than the game's one-word box (level 1) has room for, written in that
// box's own type at the design size. The window layer measures it with each edition's own font
// (form::widerThanWordBox in word_fit.h).
using WiderThanWordBox = std::function<bool(std::string_view utf8)>;

// The result of an operation.
struct Outcome {
    enum Status {
        Done,    // changed (in memory; save() writes it)
        Refused, // nothing changed; message says why (Russian, naming the file)
        Ask,     // nothing changed yet; message is the question to put to the user; call again with
                 // the answer (see changeText)
    };
    Status status = Done;
    std::string message; // for Done: what to tell the user, possibly empty
    bool done() const { return status == Done; }
};

// The answer to changeText's question: the new word already has a picture file.
enum class PictureChoice {
    Ask,        // put the question (the first call)
    KeepTheirs, // the word takes the picture its new name already has; its old one goes to прежние/
    TakeMine,   // the word keeps its picture; the one its new name had goes to прежние/
};

class WordBook {
  public:
    // files is the game folder; tooWide may be empty (then no word is marked too wide).
    WordBook(Files& files, WiderThanWordBox tooWide);

    // Reads Word116.str and the pictures. Empty when read; otherwise one Russian message naming the
    // file (the model is then empty: 135 empty words, and can still be filled and saved).
    std::string load();
    // Empty when the game folder and subjects/ can be written; otherwise the Russian message to show
    // as soon as the window opens.
    std::string checkWritable();
    // Said when the window opens while a game plays in the same folder: saving is allowed, and the
    // game reads its words and pictures when it starts.
    static constexpr std::string_view kGameRunningNote =
        "Игра сейчас открыта в этой же папке. Сохранять изменения можно: игра покажет их, когда её "
        "запустят в следующий раз.";

    // Words 1..135 (entry 0 is unused), with their marks.
    const std::vector<WordEntry>& words() const { return words_; }
    const WordEntry& word(int number) const { return words_.at(static_cast<std::size_t>(number)); }
    static const std::array<WordGroup, 4>& groups() { return kWordGroups; }
    bool unsaved() const { return unsaved_; }

    // The word's picture as it is now (chosen or on disk), for a thumbnail; 0 × 0 when none.
    Pixels picture(int number) const;

    // Changes a word's text. Its picture is renamed with it; when the new word already has a
    // picture, the first call returns Ask with the question, and the caller calls again with
    // KeepTheirs or TakeMine. An empty text empties the line.
    Outcome changeText(int number, const std::string& text, PictureChoice choice = PictureChoice::Ask);
    // Makes a game picture from a picture file (full path) for a preview; error set when it cannot
    // (the message names the file).
    MadePicture makePicture(const std::string& path);
    // Gives word number the picture made by makePicture.
    Outcome takePicture(int number, const MadePicture& made);
    // Swaps words from and to, each with its picture.
    Outcome moveWord(int from, int to);
    // The number words from a text file are offered to start at: the one after the list's last
    // word, so that no word is replaced. A list whose last line has a word has no room after it: then
    // the word selected (or 1), where the grown-up replaces words on purpose (the result names them).
    int offeredNumber(int selected) const;
    // Puts in the words of a text file (full path; one per line, UTF-8 or Windows-1251; blank lines
    // skipped) as words first, first + 1, …, replacing the words there. When a word of the list
    // would be replaced, the first call changes nothing and returns Ask with the question naming
    // those words; the caller calls again with Replace. A line longer than a word can be is left
    // out, and the message lists it by its line in the file (blank lines counted); it also lists the
    // words replaced, which come back if the window is closed without saving.
    // Refused, changing nothing, when the words do not fit before 135 or no line can be a word.
    enum class Replacing { Ask, Replace };
    Outcome putWordsFrom(const std::string& path, int first, Replacing replacing = Replacing::Ask);

    // The pictures kept in subjects/прежние/ (file names there, sorted).
    std::vector<std::string> formerPictures();
    // Gives word number the picture subjects/прежние/name back (written at save()).
    Outcome putBack(const std::string& name, int number);

    // The word's recording in voices/, for the list: empty when it has none; else what the game
    // makes of it («есть запись голоса, 1,2 с», or why it is passed over). broken when passed over.
    std::string recordingNote(int number, bool* broken = nullptr);
    // Takes a WAV file (full path) as the word's recording at once: copied into voices/, written
    // beside and moved into place; a recording the word had is moved into voices/прежние/.
    // Refused, changing nothing, when the file is no recording the game can play.
    Outcome takeRecording(int number, const std::string& path);
    // The same for a recording's bytes (one made from the microphone).
    Outcome storeRecording(int number, std::string_view bytes);
    // Why the word cannot have a recording (no word, or one no file name can hold); empty when it can.
    std::string recordingRefusal(int number) const;

    // Writes Word116.str and the pictures, each beside and moved into place; replaced pictures and
    // pictures no word names any more go to subjects/прежние/. A renamed word's recording is moved
    // to its new name, unless the new word has a recording of its own (never overwritten: the old
    // one then keeps its name, and the message says so) or another word still has the old name. On failure
    // the files stay as they were and the changes stay in memory.
    Outcome save();

  private:
    // Where a word's picture comes from: a file in subjects/ as loaded, or bytes not yet saved.
    struct Source {
        std::optional<std::string> file;
        std::optional<std::string> bytes;
        bool any() const { return file || bytes; }
    };
    void remark();
    // «Слова из файла заменят 3 слова списка: …» with the words at numbers, the first ten of them.
    std::string replaceQuestion(const std::vector<int>& numbers) const;
    std::optional<std::string> ownerlessFile(const std::string& name, int except) const;
    Files& files_;
    WiderThanWordBox tooWide_;
    std::vector<WordEntry> words_;
    std::vector<Source> sources_;
    std::map<std::string, std::string> loadedFiles_; // subjects/*.bmp at load → why the game cannot read it
    std::vector<std::string> namedAtLoad_;           // picture files the words named at load
    // The recording each word takes with it when it is renamed: its file in voices/ at load (or as
    // stored since), moved with the word, and moved on disk to the word's new name at save().
    std::vector<std::string> carriedVoices_;
    bool unsaved_ = false;
};

} // namespace vext
