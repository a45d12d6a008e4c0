/*
 * Keeps the class list, children's names with their picture numbers, in a text file, together with
 * the progress, history and report files named after each child. Reading is lenient:
 * parseClassList steps over bad lines and says so, while a name typed or taken from a file must
 * pass nameProblem. Names are compared through foldedName, because a name becomes a file name. A
 * change is made on a copy of children_ and handed to save, which writes the file before it takes
 * the copy over, so a failed write leaves the list in memory as it was. Renaming and removing move
 * the child's files first, write the list last, and move the files back if a step fails.
 */
#include "class_list.h"

#include "history.h"
#include "reasons.h"
#include "report.h"
#include "subject_file.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vext {

namespace {

// The code points of well-formed UTF-8 (text::isUtf8 checked first).
std::vector<char32_t> codePoints(std::string_view s) {
    // The first byte gives the length and the upper bits, and each byte after it adds six bits.
    // For «А», bytes D0 90: n is 2, D0 leaves 0x10, and 0x10 << 6 | 0x10 is 0x410.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        // The test against the size keeps the loop inside the string even if the last character
        // were cut short.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The reverse of codePoints, in the shortest form, so equal code points give equal bytes and
// folded names can be compared as strings. 0x451 «ё» becomes D1 91.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Lower case as Windows compares file names, for the letters a name may hold.
char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xD7 is the multiplication sign, which lies among the capitals but has no small form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0 && c != 0x130 && c != 0x138) return c + 1;
    // The basic Russian capitals lie 32 below their small letters: 0x410 «А» gives 0x430 «а».
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // «Ё» and its neighbours lie 80 below instead: 0x401 gives 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x460 && c <= 0x4FF && c % 2 == 0) return c + 1;
    return c;
}

// Latin and Cyrillic only. Left out are the multiplication and division signs among the Latin
// letters and the signs and combining marks at 0x482 to 0x489. An «й» typed as «и» with a separate
// combining breve is refused too, as the breve lies outside these ranges.
bool isLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x400 && c <= 0x4FF && c != 0x482 && (c < 0x483 || c > 0x489));
}

// Pictures, flags, the joiners and variation selectors that build them, and the symbols that come as
// pictures in a colour font.
bool isEmojiPart(char32_t c) {
    // The first test takes in everything from 0x1F000 up. nameProblem asks this before
    // isLetterOrDigit, so such a sign gets the message about smileys and not the general one about
    // unsuitable signs.
    return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x200D || c == 0x20E3 || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299 ||
           c == 0xA9 || c == 0xAE || c == 0x2122;
}

// A name as a message shows it: a very long one cut.
std::string shown(std::string_view name) {
    // Names that failed nameProblem come here as well, so bytes that are not UTF-8 must be
    // expected. Control characters become spaces to keep a message on its line. A name of 31
    // characters is cut to 27 and an ellipsis; one of 30 stays whole.
    if (!text::isUtf8(name)) return "?";
    std::string clean;
    for (char c : name) clean += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return text::charCount(clean) > 30 ? text::firstChars(clean, 27) + "…" : clean;
}

// The child's files, as the rename and the removal move them.
std::array<std::string, 3> childFiles(const std::string& name) {
    // The order is fixed: rename and remove call this for the old and the new name and move entry
    // i to entry i.
    const std::string progress = childProgressFile(name);
    return {progress, historyFileOf(progress), reportFileOf(progress)};
}

std::string afterFolder(const std::string& file) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is returned.
    return file.substr(file.rfind('/') + 1);
}

// The byte order mark goes first, or it would become part of the first name. Text that is not
// well-formed UTF-8 is taken as Windows-1251; plain ASCII passes as UTF-8.
std::string decodeNames(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return text::isUtf8(bytes) ? std::string(bytes) : text::fromCp1251(bytes);
}

} // namespace

std::string childPictureFile(int picture) {
    return "children/" + std::to_string(picture) + ".bmp";
}

// The name goes into the path as it is, so it must have passed nameProblem: a slash or «..» in it
// would lead out of the class folder.
std::string childProgressFile(const std::string& name) {
    return kClassFolder + "/" + name + ".txt";
}

// Drops spaces at both ends and shrinks runs to one: "  Аня   К. " becomes "Аня К.". Only the
// plain space is treated so; a tab stays and is then refused by nameProblem as a control
// character. Cleaning a clean name changes nothing, which parseClassList relies on.
std::string cleanName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Gives the first reason found, or nullopt for a usable name. The UTF-8 test must stay ahead of
// codePoints, which expects well-formed input. Runs of spaces inside a name are not refused here;
// cleanName deals with them.
std::optional<std::string> nameProblem(std::string_view name) {
    if (name.empty()) return "имя пустое";
    if (!text::isUtf8(name)) return "имя записано в неизвестной кодировке";
    const std::vector<char32_t> chars = codePoints(name);
    for (char32_t c : chars) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return "в имени есть управляющий знак";
        if (isEmojiPart(c)) return "смайлики в имени не годятся: свою картинку ребёнок получит в игре";
    }
    // Counted in code points, not bytes: «Аня» is 3 long, though it takes 6 bytes.
    if (chars.size() > kChildNameLength)
        return "имя длиннее " + std::to_string(kChildNameLength) + " букв (в нём " +
               std::to_string(chars.size()) + ")";
    for (char32_t c : chars) {
        if (c == '/' || c == '\\') return "в имени не может быть знаков «/» и «\\»: имя станет именем файла";
        // 0x2019 is the typographic apostrophe, which some keyboards and word processors put in
        // place of the plain one.
        if (!isLetterOrDigit(c) && c != ' ' && c != '-' && c != '\'' && c != '.' && c != 0x2019) {
            std::string sign;
            appendUtf8(sign, c);
            return "знак «" + sign + "» не годится для имени: можно буквы, цифры, пробел, «-», «'» и «.»";
        }
    }
    if (name.find("..") != std::string_view::npos)
        return "в имени не может быть «..»: имя станет именем файла";
    if (name.front() == ' ' || name.back() == ' ') return "пробел в начале или в конце имени";
    if (name.front() == '.' || name.back() == '.') return "имя не может начинаться или кончаться точкой";
    if (isDeviceName(name))
        return "так Windows называет устройство: файла с таким именем на Windows не создать";
    // Belt and braces: a name is a file name by the same rules as the words.
    if (!subjectFile(std::string(name))) return "имя не годится для имени файла";
    return std::nullopt;
}

// The key by which two names count as the same: «АНЯ» and «аня» share one. «е» and «ё» are kept
// apart, so «Артем» and «Артём» are two children. Bytes that are not UTF-8 come back unchanged, as
// they cannot be split into code points.
std::string foldedName(std::string_view name) {
    if (!text::isUtf8(name)) return std::string(name);
    std::string out;
    for (char32_t c : codePoints(name)) appendUtf8(out, lower(c));
    return out;
}

bool comesBefore(const std::string& a, const std::string& b) {
    // ё between е and ж, as a Russian class list has it.
    auto key = [](const std::string& s) {
        // Doubling the codes leaves an odd place after each letter for «ё»: «е» is 0x86A, «ё»
        // 0x86B and «ж» 0x86C.
        std::vector<std::uint32_t> k;
        for (char32_t c : codePoints(foldedName(s))) k.push_back(c == 0x451 ? 0x435 * 2 + 1 : c * 2);
        return k;
    };
    const auto ka = key(a), kb = key(b);
    if (ka != kb) return ka < kb;
    // Reached when the names differ in case only, or not at all. Comparing the bytes keeps the
    // order definite, so sorting the same names always gives the same list.
    return a < b;
}

// Reads lines of a picture number, a tab and a name. A bad line is counted and stepped over, never
// fatal; the counts end up in one problem text.
ClassRead parseClassList(std::string_view bytes) {
    ClassRead r;
    r.exists = true;
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    int steppedOver = 0, tooMany = 0, pictureGiven = 0;
    std::vector<std::string> folded;
    // Children without a usable picture wait here until the whole file is read, so that none is
    // given a number a later line asks for. With 3 Аня, 3 Боря, 1 Вера, Боря waits and then gets
    // 2.
    std::vector<Child> needPicture;
    // Indexed by the picture's number itself; entry 0 is unused.
    std::array<bool, kChildPictures + 1> taken{};
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t tab = line.find('\t');
        int picture = 0;
        // One to three digits before the tab, so the number stays below 1000 and cannot overflow.
        // A number that reads well but names no picture does not cost the child the line; only the
        // picture is replaced.
        bool numberOk = tab != std::string_view::npos && tab > 0 && tab <= 3;
        for (std::size_t i = 0; numberOk && i < tab; ++i) {
            if (line[i] < '0' || line[i] > '9')
                numberOk = false;
            else
                picture = picture * 10 + (line[i] - '0');
        }
        if (!numberOk) {
            ++steppedOver;
            continue;
        }
        const std::string name(line.substr(tab + 1));
        // A name that cleaning would change is not accepted either: the rest of the code compares
        // names exactly and expects them clean.
        if (nameProblem(name) || cleanName(name) != name) {
            ++steppedOver;
            continue;
        }
        const std::string key = foldedName(name);
        // The first line with a name wins; a later one that differs only in case is a repeat.
        if (std::find(folded.begin(), folded.end(), key) != folded.end()) {
            ++steppedOver;
            continue;
        }
        // folded counts all accepted children, including those still waiting for a picture, whom
        // r.children does not hold yet. Coming after the test for repeats, this counts a repeated
        // name as a damaged line and not as a child too many.
        if (static_cast<int>(folded.size()) >= kMaxChildren) {
            ++tooMany;
            continue;
        }
        folded.push_back(key);
        if (picture < 1 || picture > kChildPictures || taken[static_cast<std::size_t>(picture)]) {
            needPicture.push_back({name, 0});
            continue;
        }
        taken[static_cast<std::size_t>(picture)] = true;
        r.children.push_back({name, picture});
    }
    for (Child& c : needPicture) {
        // Takes the lowest free number. The search stops at the last picture, which keeps the
        // index inside the array; a free one is certain as long as kMaxChildren does not exceed
        // kChildPictures.
        int free = 1;
        while (free < kChildPictures && taken[static_cast<std::size_t>(free)]) ++free;
        taken[static_cast<std::size_t>(free)] = true;
        c.picture = free;
        ++pictureGiven;
        r.children.push_back(c);
    }
    // The children who waited were appended at the end, so sorting must come after the pictures
    // are given out.
    std::sort(r.children.begin(), r.children.end(),
              [](const Child& a, const Child& b) { return comesBefore(a.name, b.name); });
    std::vector<std::string> said;
    if (steppedOver > 0)
        said.push_back(
            "пропущено " +
            text::counted(steppedOver, "повреждённая строка", "повреждённые строки", "повреждённых строк") +
            " (пустое, повторённое или негодное имя)");
    if (tooMany > 0)
        said.push_back("в списке больше " + std::to_string(kMaxChildren) + " детей, лишние не показаны");
    if (pictureGiven > 0)
        said.push_back(text::counted(pictureGiven, "ребёнку", "детям", "детям") + " дана другая картинка");
    for (std::size_t i = 0; i < said.size(); ++i) r.problem += (i ? "; " : "") + said[i];
    if (!r.problem.empty()) r.problem = fileProblem(kClassListFile, r.problem);
    return r;
}

// Writes what parseClassList reads: "3", a tab, "Аня" and a Windows line end, whose carriage
// return the reader takes off again.
std::string formatClassList(const std::vector<Child>& children) {
    std::string out;
    for (const Child& c : children) out += std::to_string(c.picture) + "\t" + c.name + "\r\n";
    return out;
}

std::string ClassList::load() {
    // Emptied first, so that a failed read leaves an empty class and not the children of an
    // earlier load.
    children_.clear();
    exists_ = false;
    const FileRead read = files_.read(kClassListFile, kClassListReadLimit);
    // A missing file is no problem to tell: there is simply no class yet.
    if (read.error == std::errc::no_such_file_or_directory) return {};
    if (read.error)
        return fileProblem(kClassListFile, "список класса не прочитан (" + reasonText(read.error) + ")");
    std::string_view bytes = read.bytes;
    if (read.truncated) bytes = bytes.substr(0, bytes.rfind('\n') + 1); // the cut line left out
    ClassRead parsed = parseClassList(bytes);
    children_ = std::move(parsed.children);
    // A file that is there but yields no child counts as no class.
    exists_ = !children_.empty();
    // A problem found by the parser takes precedence; the note on the size is given only when
    // there is none.
    if (read.truncated && parsed.problem.empty())
        parsed.problem =
            fileProblem(kClassListFile, "файл слишком велик для списка класса, прочитано начало");
    return parsed.problem;
}

// Every change to the class ends here. Folder, then file, then memory: a refusal at either of the
// first two leaves children_ and exists_ untouched, which is what lets callers undo their file
// moves and return.
Outcome ClassList::save(std::vector<Child> children) {
    std::sort(children.begin(), children.end(),
              [](const Child& a, const Child& b) { return comesBefore(a.name, b.name); });
    if (const std::error_code e = files_.makeFolder(kClassFolder))
        return {Outcome::Refused, fileProblem(kClassFolder, "папка не создана (" + reasonText(e) + ")")};
    if (const std::error_code e = files_.replace(kClassListFile, formatClassList(children)))
        return {Outcome::Refused,
                fileProblem(kClassListFile, "список класса не записан (" + reasonText(e) + ")")};
    children_ = std::move(children);
    exists_ = !children_.empty();
    return {};
}

namespace {

// Makes a whole sentence of nameProblem's bare reason. putNamesFrom uses the reason directly, as
// it has a line number to put before it.
std::optional<std::string> refusedName(const std::string& name) {
    if (const auto problem = nameProblem(name))
        return "Имя «" + shown(name) + "» не годится: " + *problem + ".";
    return std::nullopt;
}

// The pointer leads into the vector passed in and holds only until that vector changes.
const Child* findFolded(const std::vector<Child>& children, const std::string& name) {
    const std::string key = foldedName(name);
    for (const Child& c : children)
        if (foldedName(c.name) == key) return &c;
    return nullptr;
}

// The lowest number no child has: with 1, 2 and 4 in use it is 3. If all are in use the result is
// 0, which parseClassList reads back as a child still needing a picture.
int freePicture(const std::vector<Child>& children) {
    for (int p = 1; p <= kChildPictures; ++p)
        if (std::none_of(children.begin(), children.end(), [p](const Child& c) { return c.picture == p; }))
            return p;
    return 0;
}

} // namespace

// The name is cleaned before any test, so spaces typed by chance neither cause a refusal nor hide
// a repeat.
Outcome ClassList::add(const std::string& typed) {
    const std::string name = cleanName(typed);
    if (const auto refused = refusedName(name)) return {Outcome::Refused, *refused};
    if (const Child* same = findFolded(children_, name))
        return {Outcome::Refused, "В классе уже есть «" + same->name + "»: имена должны различаться."};
    if (static_cast<int>(children_.size()) >= kMaxChildren)
        return {Outcome::Refused,
                "В классе уже " + std::to_string(kMaxChildren) + " детей: больше не помещается."};
    std::vector<Child> children = children_;
    children.push_back({name, freePicture(children_)});
    return save(std::move(children));
}

Outcome ClassList::rename(const std::string& name, const std::string& typed) {
    const std::string newName = cleanName(typed);
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.name == name; });
    if (it == children_.end()) return {Outcome::Refused, "В классе нет «" + shown(name) + "»."};
    // Nothing to do, so neither the files nor the list are touched.
    if (newName == name) return {};
    if (const auto refused = refusedName(newName)) return {Outcome::Refused, *refused};
    // «аня» to «Аня» has the same folded name. The tests for a taken name and for existing files
    // must then be passed over, since they could find the child's own entry and files.
    const bool caseOnly = foldedName(newName) == foldedName(name);
    if (const Child* same = findFolded(children_, newName); same && !caseOnly)
        return {Outcome::Refused, "В классе уже есть «" + same->name + "»: имена должны различаться."};
    const auto from = childFiles(name), to = childFiles(newName);
    // Files a former child of that name left in класс/ are never overwritten.
    if (!caseOnly)
        for (const std::string& f : to)
            if (files_.exists(f))
                return {Outcome::Refused,
                        fileProblem(f, "такой файл уже есть, имя «" + newName +
                                           "» занято: уберите файл или выберите другое имя")};
    std::vector<std::pair<std::string, std::string>> moved;
    // Takes back the moves already made, last one first. A move that fails here is ignored,
    // because the caller is already returning the error that led to it.
    auto undo = [&] {
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) (void)files_.move(m->second, m->first);
    };
    for (std::size_t i = 0; i < from.size(); ++i) {
        // A child need not have all three files; those that are missing are simply not moved.
        if (!files_.exists(from[i])) continue;
        // A change of case only goes through a name of its own: Windows takes «аня» for «Аня».
        std::error_code e;
        if (caseOnly) {
            const std::string between = from[i] + ".renaming";
            e = files_.move(from[i], between);
            if (!e) {
                e = files_.move(between, to[i]);
                // This file is not yet in moved, so undo would miss it; its first step is taken
                // back here.
                if (e) (void)files_.move(between, from[i]);
            }
        } else {
            e = files_.move(from[i], to[i]);
        }
        if (e) {
            undo();
            return {Outcome::Refused, fileProblem(from[i], "не переименован (" + reasonText(e) + ")")};
        }
        // Entered only after the move has succeeded, so undo touches nothing that stayed in place.
        moved.emplace_back(from[i], to[i]);
    }
    std::vector<Child> children = children_;
    for (Child& c : children)
        if (c.name == name) c.name = newName;
    // The list is written after the files have moved. If that fails, undo brings the files back to
    // the old name, which children_ still holds.
    Outcome saved = save(std::move(children));
    if (!saved.done()) undo();
    return saved;
}

// Removes the child from the list but deletes no file: the progress goes to the folder of former
// children.
Outcome ClassList::remove(const std::string& name) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.name == name; });
    if (it == children_.end()) return {Outcome::Refused, "В классе нет «" + shown(name) + "»."};
    const auto from = childFiles(name);
    std::vector<std::pair<std::string, std::string>> moved;
    // Without any files that folder is not created, and no name in it is looked for.
    if (std::any_of(from.begin(), from.end(), [&](const std::string& f) { return files_.exists(f); })) {
        if (const std::error_code e = files_.makeFolder(kFormerChildrenFolder))
            return {Outcome::Refused,
                    fileProblem(kFormerChildrenFolder, "папка не создана (" + reasonText(e) + ")")};
        // One free name for all of the child's files, so that they stay together.
        std::array<std::string, 3> to;
        // Tries «Аня», then «Аня (2)», «Аня (3)» and so on. The number is added to the name before
        // childFiles forms the file names, so all three carry the same one.
        for (int n = 1;; ++n) {
            const std::string former = name + (n == 1 ? std::string() : " (" + std::to_string(n) + ")");
            const auto files = childFiles(former);
            for (std::size_t i = 0; i < to.size(); ++i)
                to[i] = kFormerChildrenFolder + "/" + afterFolder(files[i]);
            if (std::none_of(to.begin(), to.end(), [&](const std::string& f) { return files_.exists(f); }) ||
                n == 999)
                break;
        }
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (!files_.exists(from[i])) continue;
            // If one file cannot be moved, those before it go back and the child stays in the
            // list.
            if (const std::error_code e = files_.move(from[i], to[i])) {
                for (auto m = moved.rbegin(); m != moved.rend(); ++m) (void)files_.move(m->second, m->first);
                return {Outcome::Refused,
                        fileProblem(from[i], "не перенесён в папку «" + kFormerChildrenFolder + "» (" +
                                                 reasonText(e) + ")")};
            }
            moved.emplace_back(from[i], to[i]);
        }
    }
    std::vector<Child> children;
    for (const Child& c : children_)
        if (c.name != name) children.push_back(c);
    Outcome saved = save(std::move(children));
    if (!saved.done()) {
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) (void)files_.move(m->second, m->first);
        return saved;
    }
    // Told only when files were really moved; a child without any leaves the list with no message
    // from here.
    if (!moved.empty())
        saved.message = "Успехи «" + name + "» сохранены в папке «" + kFormerChildrenFolder + "».";
    return saved;
}

Outcome ClassList::changePicture(const std::string& name, int picture) {
    if (picture < 1 || picture > kChildPictures)
        return {Outcome::Refused,
                "Номер картинки должен быть от 1 до " + std::to_string(kChildPictures) + "."};
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.name == name; });
    if (it == children_.end()) return {Outcome::Refused, "В классе нет «" + shown(name) + "»."};
    // The child's own entry is left out, so choosing the picture the child already has is not
    // refused.
    for (const Child& c : children_)
        if (c.picture == picture && c.name != name)
            return {Outcome::Refused, "Эта картинка уже у «" + c.name + "»: у каждого ребёнка своя."};
    std::vector<Child> children = children_;
    for (Child& c : children)
        if (c.name == name) c.picture = picture;
    return save(std::move(children));
}

// All or nothing: names are gathered in a copy, and the first unusable one refuses the whole file
// with its line number before anything is saved. Names already in the class are no error; they are
// listed in the message.
Outcome ClassList::putNamesFrom(const std::string& path) {
    const FileRead r = files_.read(path, kNamesFileLimit);
    if (r.error) return {Outcome::Refused, fileProblem(path, reasonText(r.error))};
    if (r.truncated)
        return {Outcome::Refused, fileProblem(path, "файл слишком велик для списка имён (больше " +
                                                        std::to_string(kNamesFileLimit >> 20) + " МБ)")};
    // Must come before decodeNames: these marks are not valid UTF-8, so the text would be taken
    // for Windows-1251 and give nonsense names.
    if (r.bytes.starts_with("\xFF\xFE") || r.bytes.starts_with("\xFE\xFF"))
        return {Outcome::Refused,
                fileProblem(path, "файл в кодировке UTF-16: сохраните его как текст в UTF-8 "
                                  "или в кодировке Windows")};
    const std::string all = decodeNames(r.bytes);
    std::vector<Child> children = children_;
    std::vector<std::string> already;
    int added = 0, lineNumber = 0;
    // A view into all, which therefore has to outlive the loop.
    std::string_view rest = all;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Counted before empty lines are skipped, so the number in a message agrees with the one a
        // text editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A spreadsheet's other columns follow a tab or a semicolon.
        line = line.substr(0, line.find_first_of("\t;"));
        std::string name = cleanName(line);
        // Takes off the quotes a spreadsheet may put round a cell. The length test keeps a lone
        // quote from being taken for both; the inside is cleaned again, as spaces may have stood
        // within the quotes.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = cleanName(name.substr(1, name.size() - 2));
        if (name.empty()) continue;
        if (const auto problem = nameProblem(name))
            return {Outcome::Refused, fileProblem(path, "строка " + std::to_string(lineNumber) + ", «" +
                                                            shown(name) + "»: " + *problem)};
        // Looked up in the copy, so a name repeated in the file is found as well. Each name enters
        // the message once.
        if (const Child* same = findFolded(children, name)) {
            if (std::find(already.begin(), already.end(), same->name) == already.end())
                already.push_back(same->name);
            continue;
        }
        // Comes after the test for repeats, so a full class still accepts a file that brings
        // nobody new.
        if (static_cast<int>(children.size()) >= kMaxChildren)
            return {Outcome::Refused,
                    fileProblem(path, "в классе поместится не больше " + std::to_string(kMaxChildren) +
                                          " детей, а с этим "
                                          "списком их больше")};
        // The picture is chosen from the copy, which already holds the children added from earlier
        // lines, so they do not share one.
        children.push_back({name, freePicture(children)});
        ++added;
    }
    if (added == 0 && already.empty())
        return {Outcome::Refused, fileProblem(path, "в файле нет ни одного имени")};
    // With nobody new the list is not written again; the empty outcome only carries the message
    // below.
    Outcome saved = added > 0 ? save(std::move(children)) : Outcome{};
    if (!saved.done()) return saved;
    saved.message = "В класс " + std::string(added == 1 ? "добавлен " : "добавлено ") +
                    text::counted(added, "ребёнок", "ребёнка", "детей") + ".";
    if (!already.empty()) {
        saved.message += " Уже были в классе:";
        for (std::size_t i = 0; i < already.size(); ++i) saved.message += (i ? ", " : " ") + already[i];
        saved.message += ".";
    }
    return saved;
}

// Empty pixels stand for a number out of range, a file that cannot be read and one over the limit;
// a cut file is not decoded. The picture is read from its file at every call.
Pixels ClassList::picture(int number) const {
    if (number < 1 || number > kChildPictures) return {};
    const FileRead r = files_.read(childPictureFile(number), kPictureFileLimit);
    if (r.error || r.truncated) return {};
    return decodePicture(r.bytes);
}

} // namespace vext
