/*
 * Keeps the class list in memory in step with the list file and the children's files on disk. The
 * changes that succeed work on a copy of the children and end in save, which takes the copy over
 * only once it is written. Renaming, taking in and removing move the child's files first and write
 * the list last, so a list that cannot be written leads to the files being moved back. load has to
 * run before any change: checks are made against the children in memory, and save writes the whole
 * list from them. A child to act on is found by exact name, while clashes between names are judged
 * by foldedName.
 */
#include "class_list.h"

#include "history.h"
#include "pace.h"
#include "players.h"
#include "reasons.h"
#include "refused_lines.h"
#include "text.h"

#include <algorithm>
#include <array>

namespace vext {

namespace {

// A name as a message shows it: a very long one cut.
std::string shown(std::string_view name) {
    if (!text::isUtf8(name)) return "?";
    std::string clean;
    // Control characters become spaces, so a stray tab or line break cannot split the message. The
    // cast matters: where char is signed, the bytes of Cyrillic letters are negative and would all
    // pass as less than 0x20.
    for (char c : withEmojiSaid(name)) clean += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    // A name of 30 characters stays whole; one of 31 becomes its first 27 and the ellipsis.
    // Counting is by characters, not bytes, so a letter is not cut in half.
    return text::charCount(clean) > 30 ? text::firstChars(clean, 27) + "…" : clean;
}

// The child's files, as the rename and the removal move them: the «Авто» choice goes with the rest,
// so that a renamed child keeps it and a new child of the old name does not inherit it.
using ChildFiles = std::array<std::string, 4>;
// The order of the four is a contract: the moves pair from[i] with to[i], so a list built
// elsewhere, as in takeIn, must keep progress, history, report, pace.
ChildFiles childFiles(const std::string& name) {
    const std::string progress = childProgressFile(name);
    return {progress, historyFileOf(progress), reportFileOf(progress), paceFileOf(progress)};
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string comes back.
std::string afterFolder(const std::string& file) {
    return file.substr(file.rfind('/') + 1);
}

// The byte order mark goes first, or it would stick to the first name. The choice of encoding is
// made for the whole file: a single byte sequence that is not UTF-8 makes all of it be read as
// Windows-1251.
std::string decodeNames(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return text::isUtf8(bytes) ? std::string(bytes) : text::fromCp1251(bytes);
}

} // namespace

// The children in memory are replaced even when a problem is returned, by whatever the read
// produced. A list without children counts as no class.
std::string ClassList::load() {
    ClassRead read = readClassList(files_);
    children_ = std::move(read.children);
    exists_ = !children_.empty();
    return read.problem;
}

// Takes the new list by value, sorts it and writes it. Callers need not insert a child in order,
// and a renamed child finds its new place here.
Outcome ClassList::save(std::vector<Child> children) {
    std::sort(children.begin(), children.end(),
              [](const Child& a, const Child& b) { return comesBefore(a.name, b.name); });
    if (const std::error_code e = files_.makeFolder(kClassFolder))
        return {Outcome::Refused, fileProblem(kClassFolder, "папка не создана (" + reasonText(e) + ")")};
    if (const std::error_code e = files_.replace(kClassListFile, formatClassList(children)))
        return {Outcome::Refused,
                fileProblem(kClassListFile, "список класса не записан (" + reasonText(e) + ")")};
    // Reached only after the file is replaced: on either failure above, children_ and exists_
    // still describe the old list. Taking out the last child turns exists_ false.
    children_ = std::move(children);
    exists_ = !children_.empty();
    return {};
}

namespace {

std::optional<std::string> refusedName(const std::string& name) {
    if (const auto problem = nameProblem(name))
        return "Имя «" + shown(name) + "» не годится: " + *problem + ".";
    return std::nullopt;
}

// The result points into the vector passed in, so it holds only until that vector changes.
const Child* findFolded(const std::vector<Child>& children, const std::string& name) {
    const std::string key = foldedName(name);
    for (const Child& c : children)
        if (foldedName(c.name) == key) return &c;
    return nullptr;
}

// The lowest number not in use: with 1, 2 and 4 taken it gives 3. When every picture is taken it
// gives 0, which picture() answers with empty pixels.
int freePicture(const std::vector<Child>& children) {
    for (int p = 1; p <= kChildPictures; ++p)
        if (std::none_of(children.begin(), children.end(), [p](const Child& c) { return c.picture == p; }))
            return p;
    return 0;
}

// Why a new child of that name cannot join the class: the name is refused, another child has it, or
// the class is full.
std::optional<std::string> newChildRefused(const std::vector<Child>& children, const std::string& name) {
    // The order decides which reason is told: in a full class, a name that is already there is
    // reported as a duplicate and not as a lack of room.
    if (const auto refused = refusedName(name)) return refused;
    if (const Child* same = findFolded(children, name))
        return "В классе уже есть «" + same->name + "»: имена должны различаться.";
    if (static_cast<int>(children.size()) >= kMaxChildren)
        return "В классе уже " + std::to_string(kMaxChildren) + " детей: больше не помещается.";
    return std::nullopt;
}

} // namespace

Outcome ClassList::add(const std::string& typed) {
    const std::string name = cleanName(typed);
    if (const auto refused = newChildRefused(children_, name)) return {Outcome::Refused, *refused};
    std::vector<Child> children = children_;
    children.push_back({name, freePicture(children_)});
    return save(std::move(children));
}

// Checks everything first, then moves the files one by one, then saves the list. Up to the first
// move a refusal leaves the disk untouched.
Outcome ClassList::rename(const std::string& name, const std::string& typed) {
    const std::string newName = cleanName(typed);
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.name == name; });
    if (it == children_.end()) return {Outcome::Refused, "В классе нет «" + shown(name) + "»."};
    // An unchanged name is a success without any disk work; going on, its own files would be found
    // as already taken.
    if (newName == name) return {};
    if (const auto refused = refusedName(newName)) return {Outcome::Refused, *refused};
    // For «аня» to «Аня» the clash search finds the child itself, and the target files may seem to
    // exist because they are the same files. Both checks are therefore skipped in this case.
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
    // Holds old and new path of each file whose move is complete; undo walks it backwards. A
    // failure while moving back is ignored, so the caller is told the first error.
    std::vector<std::pair<std::string, std::string>> moved;
    auto undo = [&] {
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) (void)files_.move(m->second, m->first);
    };
    for (std::size_t i = 0; i < from.size(); ++i) {
        // A missing file is normal, for example for a child who has no history yet.
        if (!files_.exists(from[i])) continue;
        // A change of case only goes through a name of its own: Windows takes «аня» for «Аня».
        std::error_code e;
        if (caseOnly) {
            const std::string between = from[i] + ".renaming";
            e = files_.move(from[i], between);
            if (!e) {
                e = files_.move(between, to[i]);
                // This file is not in moved yet, so undo would not reach it: it has to be put back
                // from its temporary name here.
                if (e) (void)files_.move(between, from[i]);
            }
        } else {
            e = files_.move(from[i], to[i]);
        }
        if (e) {
            undo();
            return {Outcome::Refused, fileProblem(from[i], "не переименован (" + reasonText(e) + ")")};
        }
        moved.emplace_back(from[i], to[i]);
    }
    std::vector<Child> children = children_;
    for (Child& c : children)
        if (c.name == name) c.name = newName;
    Outcome saved = save(std::move(children));
    if (!saved.done()) undo();
    return saved;
}

Outcome ClassList::takeIn(const Player& player, const std::string& typed) {
    const std::string name = cleanName(typed);
    if (const auto refused = newChildRefused(children_, name)) return {Outcome::Refused, *refused};
    if (!hasPlayed(files_, player))
        return {Outcome::Refused, "У игрока «" + player.shownName + "» нет успехов в этой папке."};
    const std::string progress = player.progressFile;
    // A home player's files do not follow the childFiles naming, so the set is derived from the
    // player's own progress file, in the same order as childFiles.
    const ChildFiles from = {progress, historyFileOf(progress), reportFileOf(progress), paceFileOf(progress)};
    const ChildFiles to = childFiles(name);
    // Files a former child of that name left in класс/ are never overwritten.
    for (const std::string& f : to)
        if (files_.exists(f))
            return {Outcome::Refused, fileProblem(f, "такой файл уже есть, имя «" + name +
                                                         "» занято: уберите файл или выберите другое имя")};
    // save makes this folder too, but only after the moves, and when the class is just being made
    // the files need it before that.
    if (const std::error_code e = files_.makeFolder(kClassFolder))
        return {Outcome::Refused, fileProblem(kClassFolder, "папка не создана (" + reasonText(e) + ")")};
    std::vector<std::pair<std::string, std::string>> moved;
    auto undo = [&] {
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) (void)files_.move(m->second, m->first);
    };
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!files_.exists(from[i])) continue;
        if (const std::error_code e = files_.move(from[i], to[i])) {
            undo();
            return {Outcome::Refused, fileProblem(from[i], "не перенесён в папку «" + kClassFolder + "» (" +
                                                               reasonText(e) + ")")};
        }
        moved.emplace_back(from[i], to[i]);
    }
    std::vector<Child> children = children_;
    children.push_back({name, freePicture(children_)});
    Outcome saved = save(std::move(children));
    // The player's files go back where they were, so they do not stay under the name of a child
    // the list does not have.
    if (!saved.done()) {
        undo();
        return saved;
    }
    saved.message = player.shownName + " теперь в классе под именем «" + name + "»: " + player.possessive +
                    " успехи перенесены в «" + shownPath(to[0]) + "».";
    return saved;
}

Outcome ClassList::remove(const std::string& name) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.name == name; });
    if (it == children_.end()) return {Outcome::Refused, "В классе нет «" + shown(name) + "»."};
    const auto from = childFiles(name);
    std::vector<std::pair<std::string, std::string>> moved;
    // The folder for former children is made only when there is something to put in it; a child
    // without files is just taken off the list.
    if (std::any_of(from.begin(), from.end(), [&](const std::string& f) { return files_.exists(f); })) {
        if (const std::error_code e = files_.makeFolder(kFormerChildrenFolder))
            return {Outcome::Refused,
                    fileProblem(kFormerChildrenFolder, "папка не создана (" + reasonText(e) + ")")};
        // One free name for all of the child's files, so that they stay together.
        ChildFiles to;
        // A candidate is taken only if all four paths are free. If only an old history file of
        // «Аня» is there, the whole new set goes to «Аня (2)».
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
            if (const std::error_code e = files_.move(from[i], to[i])) {
                for (auto m = moved.rbegin(); m != moved.rend(); ++m) (void)files_.move(m->second, m->first);
                return {Outcome::Refused,
                        fileProblem(from[i], "не перенесён в папку «" + shownPath(kFormerChildrenFolder) +
                                                 "» (" + reasonText(e) + ")")};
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
    // Said only when files were really moved; a child without any leaves with no message.
    if (!moved.empty())
        saved.message = "Успехи «" + name + "» сохранены в папке «" + shownPath(kFormerChildrenFolder) + "».";
    return saved;
}

Outcome ClassList::changePicture(const std::string& name, int picture) {
    if (picture < 1 || picture > kChildPictures)
        return {Outcome::Refused,
                "Номер картинки должен быть от 1 до " + std::to_string(kChildPictures) + "."};
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.name == name; });
    if (it == children_.end()) return {Outcome::Refused, "В классе нет «" + shown(name) + "»."};
    // The child's own present picture is not a clash, so choosing it again succeeds and simply
    // writes the list once more.
    for (const Child& c : children_)
        if (c.picture == picture && c.name != name)
            return {Outcome::Refused, "Эта картинка уже у «" + c.name + "»: у каждого ребёнка своя."};
    std::vector<Child> children = children_;
    for (Child& c : children)
        if (c.name == name) c.picture = picture;
    return save(std::move(children));
}

Outcome ClassList::putNamesFrom(const std::string& path) {
    const FileRead r = files_.read(path, kNamesFileLimit);
    if (r.error) return {Outcome::Refused, fileProblem(path, reasonText(r.error))};
    if (r.truncated)
        return {Outcome::Refused, fileProblem(path, "файл слишком велик для списка имён (больше " +
                                                        std::to_string(kNamesFileLimit >> 20) + " МБ)")};
    // These marks have to be caught before decoding: their bytes are never valid UTF-8, so the
    // text would otherwise be read as Windows-1251 and give nonsense names.
    if (r.bytes.starts_with("\xFF\xFE") || r.bytes.starts_with("\xFE\xFF"))
        return {Outcome::Refused,
                fileProblem(path, "файл в кодировке UTF-16: сохраните его как текст в UTF-8 "
                                  "или в кодировке Windows")};
    // Must outlive the loop, since rest and line are views into it.
    const std::string all = decodeNames(r.bytes);
    // The growing copy. children_ stays as it was, which lets the loop tell a name already in the
    // class from one that came earlier in this file.
    std::vector<Child> children = children_;
    std::vector<std::string> already;
    // Every good name of the file with its line, so that a repeat names the line it repeats.
    std::vector<Child> named;
    // Runs parallel to named: the same index gives the line of that name.
    std::vector<int> namedOn;
    RefusedLines refused;
    int added = 0, lineNumber = 0;
    std::string_view rest = all;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Counted before anything is skipped, so the numbers told match those a text editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A spreadsheet's other columns follow a tab or a semicolon.
        line = line.substr(0, line.find_first_of("\t;"));
        std::string name = cleanName(line);
        // Quotes are taken off only as a pair, and the size check keeps a lone quote from counting
        // as both ends. Cleaning again removes spaces that stood inside them.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = cleanName(name.substr(1, name.size() - 2));
        if (name.empty()) continue;
        if (const auto problem = nameProblem(name)) {
            refused.add(lineNumber, shown(name), *problem);
            continue;
        }
        if (const Child* same = findFolded(children_, name)) {
            // A child whose name is repeated in the file is listed once.
            if (std::find(already.begin(), already.end(), same->name) == already.end())
                already.push_back(same->name);
            continue;
        }
        if (const Child* same = findFolded(named, name)) {
            const int first = namedOn[static_cast<std::size_t>(same - named.data())];
            refused.add(lineNumber, shown(name), "это имя уже было в строке " + std::to_string(first));
            continue;
        }
        // Recorded before the check for room, so a later repeat of a name that did not fit is
        // still reported as a repeat. The picture 0 is never saved: named serves only for the
        // search.
        named.push_back({name, 0});
        namedOn.push_back(lineNumber);
        if (static_cast<int>(children.size()) >= kMaxChildren) {
            refused.add(lineNumber, shown(name),
                        "в классе уже " + std::to_string(kMaxChildren) + " детей, больше не помещается");
            // Goes on instead of stopping, so that each further line is still judged and reported.
            continue;
        }
        // The picture is sought in the growing copy, not in children_: with 1 and 3 taken, two new
        // children get 2 and 4 and not both 2.
        children.push_back({name, freePicture(children)});
        ++added;
    }
    if (added == 0 && already.empty() && refused.empty())
        return {Outcome::Refused, fileProblem(path, "в файле нет ни одного имени")};
    std::string alreadySaid;
    if (!already.empty()) {
        alreadySaid = " Уже были в классе:";
        for (std::size_t i = 0; i < already.size(); ++i) alreadySaid += (i ? ", " : " ") + already[i];
        alreadySaid += ".";
    }
    if (added == 0 && !refused.empty())
        return {Outcome::Refused, fileProblem(path, "ни одно имя не добавлено") + alreadySaid +
                                      refused.said("Не подошли строки:")};
    // One write for the whole file, so either all accepted names join or none. When the names were
    // all in the class already, nothing is written and the outcome is still a success that lists
    // them.
    Outcome saved = added > 0 ? save(std::move(children)) : Outcome{};
    if (!saved.done()) return saved;
    saved.message = "В класс " + std::string(added == 1 ? "добавлен " : "добавлено ") +
                    text::counted(added, "ребёнок", "ребёнка", "детей") + "." + alreadySaid +
                    refused.said("Не добавлены:");
    return saved;
}

Pixels ClassList::picture(int number) const {
    if (number < 1 || number > kChildPictures) return {};
    const FileRead r = files_.read(childPictureFile(number), kPictureFileLimit);
    // A file over the limit is treated like an unreadable one, and its cut-off bytes are not
    // decoded.
    if (r.error || r.truncated) return {};
    return decodePicture(r.bytes);
}

} // namespace vext
