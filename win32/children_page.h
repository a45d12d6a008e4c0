#pragma once
// The «Дети» page of the grown-ups' window: the class list with each child's picture, and the
// buttons the core describes. The core's ChildrenPresenter holds every dialogue and word of the
// page; this page draws what it is told, asks what it is asked, and hands every event on.
#include "files.h"
#include "trace.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace vext::win32 {

class ChildrenPage {
  public:
    // Its buttons' commands in the core's order (kChildrenButtons), which the window's shortcuts
    // send too.
    enum Command : WORD { CmdAdd = 140, CmdRename, CmdPicture, CmdRemove, CmdPutNames };
    // The page's keys, each sending its button's command.
    static std::vector<ACCEL> shortcuts();

    ChildrenPage(HINSTANCE instance, Files& files, Trace& trace);
    ~ChildrenPage();
    ChildrenPage(const ChildrenPage&) = delete;
    ChildrenPage& operator=(const ChildrenPage&) = delete;

    // Reads the class list; empty when read, otherwise the message to show once the window is up.
    std::string load();
    // Makes the page as a hidden child of owner.
    void create(HWND owner, UINT dpi, HFONT font);
    void setFont(HFONT font);
    HWND handle() const;
    // The list of children, which takes the focus.
    HWND view() const;
    void place(int x, int y, int w, int h);
    // A command of the page, from its buttons or the window's shortcuts.
    void command(WORD id);

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace vext::win32
