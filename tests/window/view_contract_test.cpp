// The window's promises to the game (tests/support/view_contract.h) kept by the Qt window, offscreen.
#include "form_support.h"
#include "view_contract.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vext::test {
namespace {

// Lets the shared contract checks drive a real window: clicks go in at window coordinates, and
// results are read back from signal spies, widget properties and grabbed pixels. The window keeps
// its default size, so coordinates are passed on unscaled.
class QtDriver final : public contract::Driver {
  public:
    QtDriver() : form_(shownForm()) {
        for (const form::Control& c : form::kControls) {
            QWidget* w = form_->control(c.ctl);
            // Controls without a clicked() signal get no spy and so never appear in takeClicks().
            if (w->metaObject()->indexOfSignal("clicked()") >= 0)
                spies_.emplace_back(c.ctl, std::make_unique<QSignalSpy>(w, SIGNAL(clicked())));
        }
    }
    View& view() override { return form_->view(); }
    void click(int x, int y) override { clickAt(*form_, QPointF(x, y)); }
    // Clicks come out grouped in the order of the control table, not in the order they happened:
    // two on a later control and one on an earlier give earlier, later, later. Clearing the spies
    // makes the next call report new clicks only.
    std::vector<Ctl> takeClicks() override {
        std::vector<Ctl> clicks;
        for (auto& [c, spy] : spies_) {
            clicks.insert(clicks.end(), static_cast<std::size_t>(spy->count()), c);
            spy->clear();
        }
        return clicks;
    }
    bool looksPressed(Ctl button) override { return qobject_cast<QToolButton*>(widget(button))->isChecked(); }
    // open() is expected to block in the box's own event loop, so the timer must be running
    // beforehand; it fires inside that loop, runs whileOpen and rejects the box, which lets open()
    // return.
    void whileBoxOpen(const std::function<void()>& open, const std::function<void()>& whileOpen) override {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&poll, &whileOpen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            // Stopped first, so that whileOpen can run the event loop without this step starting
            // again.
            poll.stop();
            whileOpen();
            box->reject();
        });
        poll.start();
        open();
    }
    int openBoxes() override { return static_cast<int>(test::openBoxes().size()); }
    int textPx(Ctl box) override { return widget(box)->font().pixelSize(); }
    int textWidth(Ctl box) override {
        auto* edit = qobject_cast<QLineEdit*>(widget(box));
        return QFontMetrics(edit->font()).horizontalAdvance(edit->text());
    }
    int boxWidth(Ctl box) override { return widget(box)->width(); }
    // Grabs the window over the control's area, not the control itself, so a hidden control counts
    // as whatever the window shows there.
    int pixelsOtherThanBackground(Ctl c) override {
        const QImage shot = form_->grab(widget(c)->geometry()).toImage();
        const QColor green(0, 128, 0);
        int other = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) other += shot.pixelColor(x, y) != green;
        return other;
    }

    // Row by row from the top left, r.w * r.h entries at a device pixel ratio of 1.
    std::vector<Rgb> pixels(form::Rect r) override {
        const QImage shot = form_->grab(QRect(r.x, r.y, r.w, r.h)).toImage();
        std::vector<Rgb> out;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                out.push_back({static_cast<std::uint8_t>(p.red()), static_cast<std::uint8_t>(p.green()),
                               static_cast<std::uint8_t>(p.blue())});
            }
        return out;
    }

  private:
    QWidget* widget(Ctl c) const { return form_->control(c); }
    // Declared before the spies, so the spies are destroyed while the widgets they watch still
    // exist.
    std::unique_ptr<GameForm> form_;
    std::vector<std::pair<Ctl, std::unique_ptr<QSignalSpy>>> spies_;
};

TEST(ViewContract, theQtWindowKeepsEveryPromise) {
    for (const contract::Behaviour& b : contract::behaviours()) {
        SCOPED_TRACE(b.what);
        // A new window for each behaviour keeps clicks, drawings and visibility from leaking into
        // the next.
        QtDriver driver;
        b.check(driver);
    }
}

} // namespace
} // namespace vext::test
