#pragma once
// Every event a window hands the game: the other half of view.h. Game implements it; a front-end
// needs no more of the game than this.
#include "controls.h"

namespace vext {

class GameEvents {
  public:
    virtual ~GameEvents() = default;

    // A click on a control (one without a handler does nothing).
    virtual void click(Ctl c) = 0;
    // A class: the child of cell k (from 1) of the grid the view was given is chosen; a cell after
    // the children is a home player's kept beside the class, who plays into their own files.
    virtual void childClick(int k) = 0;
    // The tick of the one-second tick, once a second.
    virtual void secondTick() = 0;
    // The exposure timer the view was asked to start has fired (View::startExposureTimer).
    virtual void exposureEnded() = 0;
    // The window's voice has finished what it was given with this ticket (see Speech).
    virtual void voiceFinished(int ticket) = 0;
    // A close asked for by the system (Alt+F4, the window manager), which leaves as the exit button
    // does.
    virtual void closeRequested() = 0;
};

} // namespace vext
