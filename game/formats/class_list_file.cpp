/*
 * Turns the class list's bytes into children and back, and holds the rules for their names. A read
 * is cut to whole lines if the file was too long, then each line passes the name rules and a check
 * for repeats; children left without a usable picture get a free one, and the result is sorted.
 * Stepped-over lines are counted and told in one message instead of failing the read. Name checks,
 * folding and sorting work on code points, so text is tested for UTF-8 before it is judged or
 * folded.
 */
#include "class_list_file.h"

#include "reasons.h"
#include "subject_file.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vext {

namespace {

// The code points of well-formed UTF-8 (text::isUtf8 checked first).
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length and the top bits: D0 90 has n = 2, and 0x10 shifted by
        // six with 0x10 added is 0x410, «А».
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        // The bound on i + k matters for text that is not UTF-8: foldedName returns it unchanged
        // and comesBefore still passes it here.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The reverse of codePoints for one character: 0x2019 takes the third branch and becomes E2 80 99.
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
    // 0xD7 is the multiplication sign, which sits among the capitals and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0 && c != 0x130 && c != 0x138) return c + 1;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // Ё (0x401) becomes ё (0x451), the number comesBefore looks for.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x460 && c <= 0x4FF && c % 2 == 0) return c + 1;
    return c;
}

// The gaps cut out of the ranges are the signs × and ÷, the Cyrillic thousands sign and the
// combining marks after it.
bool isLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x400 && c <= 0x4FF && c != 0x482 && (c < 0x483 || c > 0x489));
}

// Pictures, flags, the joiners and variation selectors that build them, and the symbols that come as
// pictures in a colour font.
bool isEmojiPart(char32_t c) {
    // A keycap is caught only by its selector and 0x20E3; the digit before them is an ordinary
    // character, so withEmojiSaid turns it into the digit followed by one «(смайлик)».
    return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
           (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x200D || c == 0x20E3 || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299 ||
           c == 0xA9 || c == 0xAE || c == 0x2122;
}

} // namespace

std::string withEmojiSaid(std::string_view name) {
    if (!text::isUtf8(name)) return std::string(name);
    std::string said;
    bool inEmoji = false;
    for (char32_t c : codePoints(name)) {
        // A run of parts is one picture: a skin tone or a joiner belongs to the picture before it.
        if (isEmojiPart(c)) {
            if (!inEmoji) said += "(смайлик)";
            inEmoji = true;
            continue;
        }
        inEmoji = false;
        appendUtf8(said, c);
    }
    return said;
}

std::string childPictureFile(int picture) {
    return "children/" + std::to_string(picture) + ".bmp";
}

// The name goes into the path as it stands, so it has to have passed nameProblem first.
std::string childProgressFile(const std::string& name) {
    return kClassFolder + "/" + name + ".txt";
}

std::string cleanName(std::string_view name) {
    std::string out;
    for (char c : name) {
        // A space is dropped at the start or after another space, so at most one can be left at
        // the end for the loop below. Going byte by byte is sound because no byte of a longer
        // UTF-8 character equals a space.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::optional<std::string> nameProblem(std::string_view name) {
    // Must come first: front() and back() below need a name that is not empty.
    if (name.empty()) return "имя пустое";
    if (!text::isUtf8(name)) return "имя записано в неизвестной кодировке";
    const std::vector<char32_t> chars = codePoints(name);
    for (char32_t c : chars) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return "в имени есть управляющий знак";
        if (isEmojiPart(c)) return "смайлики в имени не годятся: свою картинку ребёнок получит в игре";
    }
    // Counted in code points, not bytes: 20 Cyrillic letters take 40 bytes and still pass.
    if (chars.size() > kChildNameLength)
        return "имя длиннее " + std::to_string(kChildNameLength) + " букв (в нём " +
               std::to_string(chars.size()) + ")";
    for (char32_t c : chars) {
        // The next test would refuse a slash too; this one comes first to give the more exact
        // reason.
        if (c == '/' || c == '\\') return "в имени не может быть знаков «/» и «\\»: имя станет именем файла";
        if (!isLetterOrDigit(c) && c != ' ' && c != '-' && c != '\'' && c != '.' && c != 0x2019) {
            std::string sign;
            appendUtf8(sign, c);
            return "знак «" + sign + "» не годится для имени: можно буквы, цифры, пробел, «-», «'» и «.»";
        }
    }
    if (name.find("..") != std::string_view::npos)
        return "в имени не может быть «..»: имя станет именем файла";
    // Doubled spaces inside the name pass here; parseClassList catches them by comparing with
    // cleanName.
    if (name.front() == ' ' || name.back() == ' ') return "пробел в начале или в конце имени";
    // A final dot, as in «Саша П.», is taken: a child's files always add to the name («Саша П..txt»,
    // «Саша П.-history.csv»), so no file name ends in the dot Windows would drop, and «Саша П» keeps
    // files of its own. A first dot would make «.Аня.txt», a file Linux hides.
    if (name.front() == '.') return "имя не может начинаться с точки";
    if (isDeviceName(name))
        return "так Windows называет устройство: файла с таким именем на Windows не создать";
    // Belt and braces: the name begins file names by the same rules as the words' (a child's file
    // always adds to the name, so the rule against a final dot does not apply to the name itself).
    if (!subjectFile(std::string(name) + "-history.csv")) return "имя не годится для имени файла";
    return std::nullopt;
}

// The result is a key for comparing; the name shown and used for files keeps its own case.
std::string foldedName(std::string_view name) {
    if (!text::isUtf8(name)) return std::string(name);
    std::string out;
    for (char32_t c : codePoints(name)) appendUtf8(out, lower(c));
    return out;
}

bool comesBefore(const std::string& a, const std::string& b) {
    // ё between е and ж, as a Russian class list has it.
    auto key = [](const std::string& s) {
        std::vector<std::uint32_t> k;
        // Doubling the code points leaves an odd number free after each: е gives 2154, ё 2155 and
        // ж 2156.
        for (char32_t c : codePoints(foldedName(s))) k.push_back(c == 0x451 ? 0x435 * 2 + 1 : c * 2);
        return k;
    };
    const auto ka = key(a), kb = key(b);
    if (ka != kb) return ka < kb;
    // Names that differ only in case have equal keys; comparing their bytes keeps the order the
    // same on each run.
    return a < b;
}

ClassRead parseClassList(std::string_view bytes) {
    ClassRead r;
    r.exists = true;
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    int steppedOver = 0, tooMany = 0, pictureGiven = 0;
    std::vector<std::string> folded;
    std::vector<Child> needPicture;
    // Indexed by the picture number itself, hence the extra place for 0.
    std::array<bool, kChildPictures + 1> taken{};
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        // Without a last line break, end is npos and substr takes the rest, so a final unended
        // line is still read.
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t tab = line.find('\t');
        int picture = 0;
        // One to three digits before the tab keep the number at 999 or less, so it cannot
        // overflow; the range is checked further down.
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
        // A name with spare spaces is refused, not mended. A second tab in the line stays in the
        // name and is refused as a control character.
        if (nameProblem(name) || cleanName(name) != name) {
            ++steppedOver;
            continue;
        }
        const std::string key = foldedName(name);
        // The first of two names that fold alike is kept, so «аня» after «Аня» is stepped over.
        if (std::find(folded.begin(), folded.end(), key) != folded.end()) {
            ++steppedOver;
            continue;
        }
        // Tested after the name and repeat checks, so bad lines neither use up a place nor count
        // as children too many.
        if (static_cast<int>(folded.size()) >= kMaxChildren) {
            ++tooMany;
            continue;
        }
        folded.push_back(key);
        if (picture < 1 || picture > kChildPictures || taken[static_cast<std::size_t>(picture)]) {
            // Put off until the whole list is read, so that a later line keeps its own picture:
            // with 7 Аня, 7 Боря, 1 Вера, Вера keeps 1 and Боря then gets 2.
            needPicture.push_back({name, 0});
            continue;
        }
        taken[static_cast<std::size_t>(picture)] = true;
        r.children.push_back({name, picture});
    }
    for (Child& c : needPicture) {
        // With at most 40 children and 48 pictures, the search ends on a free one; raising
        // kMaxChildren above kChildPictures would break this.
        int free = 1;
        while (free < kChildPictures && taken[static_cast<std::size_t>(free)]) ++free;
        taken[static_cast<std::size_t>(free)] = true;
        c.picture = free;
        ++pictureGiven;
        r.children.push_back(c);
    }
    // Sorted only now, since the children given a picture were added at the end.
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

// Writes the children in the order given and checks nothing, so sorting and valid names are up to
// the caller. The form is the one parseClassList reads: picture 7 and «Аня» give 7, a tab, «Аня»,
// CR LF.
std::string formatClassList(const std::vector<Child>& children) {
    std::string out;
    for (const Child& c : children) out += std::to_string(c.picture) + "\t" + c.name + "\r\n";
    return out;
}

ClassRead readClassList(Files& files) {
    const FileRead read = files.read(kClassListFile, kClassListReadLimit);
    // No file is the ordinary case of no class, so no problem is reported and exists stays false.
    if (read.error == std::errc::no_such_file_or_directory) return {};
    if (read.error) {
        ClassRead unread;
        unread.problem =
            fileProblem(kClassListFile, "список класса не прочитан (" + reasonText(read.error) + ")");
        return unread;
    }
    std::string_view bytes = read.bytes;
    // A name cut in the middle could pass as another child's. With no line break at all, rfind
    // gives npos, npos + 1 is 0 and nothing is left to parse.
    if (read.truncated) bytes = bytes.substr(0, bytes.rfind('\n') + 1); // the cut line left out
    ClassRead parsed = parseClassList(bytes);
    // The size is mentioned only when parsing found nothing to say, so a message about bad lines
    // is not overwritten.
    if (read.truncated && parsed.problem.empty())
        parsed.problem =
            fileProblem(kClassListFile, "файл слишком велик для списка класса, прочитано начало");
    return parsed;
}

} // namespace vext
