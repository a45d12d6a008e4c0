#pragma once
// Everything the game asks of its window. Each front-end (Qt, Win32) implements it; tests use a
// recording fake. Text is UTF-8; paths are UTF-8 too.
#include "controls.h"

#include <memory>
#include <string>
#include <vector>

namespace vext {

// A picture the window decoded. The game keeps it and hands it back to be drawn; it never looks
// inside.
class Picture {
  public:
    virtual ~Picture() = default;
};
using PictureRef = std::shared_ptr<const Picture>;

// One child of a class on the start screen: the picture (null when its file could not be read: the
// cell shows the name alone) and the name under it in large type.
struct ClassCell {
    std::string name; // UTF-8
    PictureRef picture;
};

class View {
  public:
    virtual ~View() = default;

    virtual void setVisible(Ctl c, bool visible) = 0;
    virtual bool isVisible(Ctl c) const = 0;
    // Text of SecondsLabel, ScoreLabel, the level bars LevelSwatch1..LevelSwatch5, the «Авто» button and the
    // word boxes WordBox1..WordBox5. A word box sets its text on one line in the largest type, no larger than
    // its own, at which the whole text fits the box.
    virtual void setText(Ctl c, const std::string& text) = 0;
    // Board pictures only: a disabled one takes no clicks.
    virtual void setEnabled(Ctl c, bool enabled) = 0;
    // Exposure buttons only: shows the button pressed or released. The buttons form one group:
    // pressing one, by a click or by this call, releases the others.
    virtual void setPressed(Ctl c, bool pressed) = 0;

    // Decodes the bytes of a BMP file that the game has already checked for completeness. Null,
    // with the reason in *error (Russian), when the window cannot decode it.
    virtual PictureRef decodeBitmap(const std::string& bytes, std::string* error) = 0;
    // Draws the picture at 0,0 onto the bitmap of a board slot Slot1..Slot12, at natural size,
    // clipped; the rest of the slot's bitmap stays as it was.
    virtual void drawPicture(Ctl slot, const Picture& picture) = 0;
    // Writes word over the top of the board slot Slot1..Slot12 as form::kWordCaption describes it, on
    // the slot's picture but not into its bitmap; empty text takes it away. Shown with the slot.
    virtual void showWordOver(Ctl slot, const std::string& word) = 0;

    // The window surface, in design pixels, kept under the controls.
    virtual void setPen(Rgb colour) = 0;
    virtual void setBrush(Rgb colour) = 0;
    // Outline in the pen colour, filled with the brush; right and bottom edges exclusive.
    virtual void drawRect(int x1, int y1, int x2, int y2) = 0;
    // Frames the board slot Slot1..Slot12 on the surface around it, while its word is said after a
    // round; framed false paints the frame over in the window's background. The window knows where
    // its slots are and how the frame looks; the pen and brush stay as they were.
    virtual void frameSlot(Ctl slot, bool framed) = 0;

    // Loads a WAV file ahead of its first play; a missing file or device is silent, never a box.
    virtual void preloadSound(const std::string& path) = 0;
    // Starts the WAV file and returns at once.
    virtual void playSound(const std::string& path) = 0;
    // A modal warning with «Да» and «Нет»; true for «Да». Enter gives the answer named the default.
    // The one-second tick goes on while it is open.
    enum class Answer : bool { No, Yes };
    virtual bool ask(const std::string& question, Answer byDefault) = 0;
    // One modal error box; never a second one on top of an open one.
    virtual void showError(const std::string& message) = 0;

    // Calls the game's exposureEnded once, ms milliseconds from now, with millisecond precision;
    // a new call replaces a pending one.
    virtual void startExposureTimer(int ms) = 0;
    virtual void stopExposureTimer() = 0;
    // How many milliseconds before the exposure's end the window fires that timer on purpose, because
    // the board reaches its screen that much later than the words did; the game takes it as due.
    virtual int exposureLeadMs() const = 0;

    // The picture a home player's medallion shows (GirlPicture: the girl's, BoyPicture: the boy's), for their
    // cell beside a class; null when the window has none (the cell shows the name alone).
    virtual PictureRef medallionPicture(Ctl medallion) = 0;
    // A class: shows the children on the start screen in place of GirlPicture and BoyPicture, in this order,
    // then the home players kept beside it, in the grid of form::classGrid; an empty list takes the
    // grid away. A click on cell k (from 1) goes to Game::childClick(k).
    virtual void showClass(const std::vector<ClassCell>& cells) = 0;
    // A class: the child in play, their picture (or, without one, the name alone) and name at
    // form::childInPlay's place, over the window from the choice until the next call; an empty name
    // takes it away. So that everyone sees whose record the rounds go into.
    virtual void showChildInPlay(const ClassCell& child) = 0;

    // Closes the window for good, which ends the program.
    virtual void close() = 0;
};

} // namespace vext
