#pragma once
// The grown-ups' window for the game's words and pictures («Быстрое чтение — слова и картинки»):
// the list in its four groups with thumbnails and marks, the «Дети» page, and buttons made from the
// core's descriptions. The core's WordsPage holds every dialogue and word of the page; this window
// draws what it is told, asks what it is asked, and hands every event on.
#include "files.h"

#include <windows.h>

#include <memory>

namespace vext::win32 {

class WordsWindow {
  public:
    // files is the game folder.
    WordsWindow(HINSTANCE instance, Files& files);
    ~WordsWindow();
    WordsWindow(const WordsWindow&) = delete;
    WordsWindow& operator=(const WordsWindow&) = delete;

    // Reads the list, the class and the pictures and makes the window (before it is shown); false
    // when Windows could not make it.
    bool load();
    // Puts the window on the screen, drawn, with the first word chosen and the keyboard in the list.
    void show();
    // Says, once and in one box, what the grown-up must know before changing anything: when run()
    // first takes messages, the window there to be seen behind the box.
    void tellProblemsAtOpening(bool gameRunning = false);
    // Takes the window's messages until it is closed; the program's exit status.
    int run();

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace vext::win32
