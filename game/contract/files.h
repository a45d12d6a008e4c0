#pragma once
// The game folder's files, as the game reads and writes them. The disk implementation lives in
// platform/; tests may put a failing one in its place.
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vext {

struct FileRead {
    std::string bytes;
    std::error_code error;  // empty when read
    bool truncated = false; // the file is longer than the limit asked for; bytes holds the limit
};

class Files {
  public:
    virtual ~Files() = default;

    // name is relative to the game folder, UTF-8, '/' between folders. A full path (a file the user
    // chose elsewhere, say) names that file instead.
    // Reads at most limit bytes (a file longer than that comes back truncated).
    // Only a plain file is read; a folder, a pipe or a device is an error.
    virtual FileRead read(const std::string& name, std::size_t limit) = 0;
    // Reads at most the last limit bytes (a file longer than that comes back truncated: its start
    // is left out, and bytes may begin inside a line).
    virtual FileRead readEnd(const std::string& name, std::size_t limit) = 0;
    // Writes bytes beside the file, makes them durable, then replaces the file with them in one
    // step: on failure the old file is left as it was, byte for byte.
    virtual std::error_code replace(const std::string& name, std::string_view bytes) = 0;
    // Adds whole lines (lines ends with '\n') at the end of the text file name, which is made when
    // missing; nothing already there is changed. A missing or empty file gets header first; one
    // whose last line has no line break (cut short by a power cut, say) gets one first, so that the
    // new lines start on lines of their own. Not made durable (no flush to the disk): an append
    // costs well under a millisecond, and a power cut loses or cuts the last lines only. On
    // failure part of the bytes may be there.
    virtual std::error_code append(const std::string& name, std::string_view lines,
                                   std::string_view header) = 0;
    // Copies a file byte for byte to a new name; fails, changing nothing, when that name is taken.
    virtual std::error_code copy(const std::string& from, const std::string& to) = 0;
    virtual bool exists(const std::string& name) = 0;
    // The names in a folder (no "." or ".."), each with whether it is a folder; empty with error set
    // when the folder cannot be listed.
    struct Entry {
        std::string name;
        bool folder = false;
    };
    virtual std::vector<Entry> list(const std::string& folder, std::error_code& error) = 0;
    // Gives a file or folder another name in the same game folder, in one step; fails, changing
    // nothing, when the new name is taken (never overwrites).
    virtual std::error_code move(const std::string& from, const std::string& to) = 0;
    // Makes a folder (its parent must be there); done when it is there already.
    virtual std::error_code makeFolder(const std::string& name) = 0;
    // Removes a file this program wrote moments before and no longer needs (an unfinished save's
    // temporary); never used on a file someone else made.
    virtual std::error_code remove(const std::string& name) = 0;
    // Whether folder ("" for the game folder itself) takes a new file, as a save writing beside the
    // old one needs: makes a scratch file and removes it again, touching no other file.
    virtual std::error_code checkWritable(const std::string& folder) = 0;
    // The full path of name, UTF-8, for the window's sound and message calls.
    virtual std::string path(const std::string& name) const = 0;
    // The game folder itself, UTF-8, for the messages that name where the game looked.
    virtual std::string folder() const = 0;
    // Whether the game folder is a temporary folder the system made to run the program from inside
    // an archive (Windows does so for a program opened in a zip's window): nothing of the game lies
    // beside it there.
    virtual bool insideArchive() const { return false; }
    // Whether a game is playing in the folder now (the game holds its folder while it runs): the
    // grown-ups' changes that move a child's files wait until it ends, or the game would go on
    // writing them where they were.
    virtual bool gameRuns() const = 0;
};

} // namespace vext
