#pragma once
// The game's one window on Windows: every control of the form (form/form.h) at its design place,
// scaled to the screen as a whole, drawn with GDI; the word boxes and the exit button are real
// EDIT and BUTTON windows.
#include "events.h"
#include "speech_service.h"
#include "view.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace vext::win32 {

class GameForm {
  public:
    explicit GameForm(HINSTANCE instance);
    ~GameForm();
    GameForm(const GameForm&) = delete;
    GameForm& operator=(const GameForm&) = delete;

    // What the game drives: the controls, the surface, sound and dialogs of this window.
    View& view();
    // The window's voice, for the game to say the words with.
    Speech& speech();
    // Hands every event of the window's controls and of the one-second tick to the game.
    void attach(GameEvents& game);
    // The built-in pictures that did not decode; empty when every one did.
    std::vector<std::string> unreadBuiltInPictures() const;
    // Covers the whole monitor without a frame.
    void showOnScreen();
    // The message loop, until the window is closed; the program's exit status.
    int run();

    HWND handle() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The face the game writes its words in: Tahoma where the system has it (every Windows), otherwise
// a font with Cyrillic. The words window measures words with it.
std::wstring gameFontFace();

} // namespace vext::win32
