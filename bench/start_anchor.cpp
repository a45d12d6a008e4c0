// The yardstick of the start-up bench on Linux: the lightest Qt Widgets program that shows what the
// game's start screen shows first, the girl's medallion on green in a frameless window over the
// whole screen. Nothing else is in it, so that the game's start can be measured against it.
//
// The medallion is built in as a BMP made at build time from the game's own JPEG by Qt's JPEG reader
// (window/embed_picture.cpp), so its pixels are the game's. It is shown the cheapest way Qt can: a QImage
// over the BMP's pixel rows, with no image reader (asking for one lists every image plugin's metadata).
//
//   start_anchor [--caption]
//
// With --caption it also shows the start screen's one text, the exit button «Выход» at its place in
// DejaVu Sans (the game's font here), so that what text costs a program can be told apart.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

extern const unsigned char kGirlMedallion[];

namespace {

std::int32_t read32(const unsigned char* at) {
    return static_cast<std::int32_t>(std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 |
                                     std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24);
}

// A 32-bit top-down BMP as embed_picture writes it: its rows are those of a Format_RGB32 image.
QImage builtInBmp(const unsigned char* bmp) {
    const int width = read32(bmp + 18), height = -read32(bmp + 22);
    return QImage(bmp + read32(bmp + 10), width, height, width * 4, QImage::Format_RGB32);
}

class FirstFrame : public QWidget {
  public:
    FirstFrame() : girl_(builtInBmp(kGirlMedallion)) {
        setWindowFlag(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    // The game's design area (1366 × 768) scaled to the window and centred; the medallion at its
    // place in it (408, 176).
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 128, 0));
        const double factor = std::min(width() / 1366.0, height() / 768.0);
        const QPointF at((width() - 1366 * factor) / 2 + 408 * factor,
                         (height() - 768 * factor) / 2 + 176 * factor);
        if (factor == 1.0) {
            painter.drawImage(at.toPoint(), girl_);
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(at, QSizeF(girl_.size()) * factor), girl_);
    }

  private:
    QImage girl_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstFrame window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen);
    if (argc > 1 && QByteArray(argv[1]) == "--caption") {
        const double factor = std::min(screen.width() / 1366.0, screen.height() / 768.0);
        const QPointF area((screen.width() - 1366 * factor) / 2, (screen.height() - 768 * factor) / 2);
        auto* exit = new QPushButton(QStringLiteral("Выход"), &window);
        exit->setGeometry(QRectF(area + QPointF(4, 5) * factor, QSizeF(57, 17) * factor).toRect());
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(11, int(11 * factor + 0.5)));
        exit->setFont(font);
    }
    window.show();
    return QApplication::exec();
}
