#pragma once
// The game's one window: every control at its design place, scaled to the screen as a whole.
#include "events.h"
#include "form.h"
#include "speech_service.h"
#include "view.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace vext {

class ClassGridView;

// The family the game writes its words in: Tahoma where the system has it, else DejaVu Sans.
const QString& gameFontFamily();

class GameForm : public QWidget {
    Q_OBJECT
  public:
    explicit GameForm(QWidget* parent = nullptr);
    ~GameForm() override;

    // What the game drives: the controls, the surface, sound and dialogs of this window.
    View& view();
    // The window's voice, for the game to say the words with.
    Speech& speech();
    // Hands every event of the window's controls and of the one-second tick to the game.
    void attach(GameEvents& game);
    // The built-in pictures that cannot be read (those of the start screen decoded, the others
    // checked by their headers; they are decoded when first needed); empty when every one can.
    std::vector<std::string> unreadBuiltInPictures() const;
    // Covers the whole screen (works without a window manager too).
    void showOnScreen();

    // For tests: the control's widget, and the design-to-screen factor.
    QWidget* control(Ctl c) const;
    // The class on the start screen (hidden when the game shows none).
    ClassGridView* classGrid() const;
    double factor() const;
    // Where the design area lies in the window, in window pixels.
    QRectF designArea() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace vext
