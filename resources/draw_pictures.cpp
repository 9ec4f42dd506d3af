// Draws the program's own pictures: the built-in picture of Image1 and the window icon.
// Run by the redraw_pictures target; its output, committed beside it, is what the build compiles in.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <string>

namespace {

// One design on a 128 x 128 grid, scaled to size; 24-bit, so every pixel is opaque.
QImage DrawPicture(int size) {
    QImage image(size, size, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 128.0, size / 128.0);

    QLinearGradient sky(0, 0, 0, 128);
    sky.setColorAt(0, QColor(0, 150, 220));
    sky.setColorAt(1, QColor(0, 96, 160));
    painter.fillRect(QRectF(0, 0, 128, 128), sky);

    // An arrow rising from a tray: a newer version is ready.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({{64, 18}, {102, 58}, {78, 58}, {78, 96}, {50, 96}, {50, 58}, {26, 58}}));
    painter.drawRoundedRect(QRectF(24, 104, 80, 10), 4, 4);

    // The notice dot, ringed so it stands apart from the arrow.
    painter.setBrush(QColor(0, 96, 160));
    painter.drawEllipse(QPointF(102, 26), 19, 19);
    painter.setBrush(QColor(230, 40, 40));
    painter.drawEllipse(QPointF(102, 26), 15, 15);
    return image;
}

bool Save(const QImage& image, const std::string& path) {
    if (image.save(QString::fromStdString(path), "PNG")) return true;
    std::fprintf(stderr, "Cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: draw_pictures <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool saved = Save(DrawPicture(32), folder + "/builtin_picture_32.png");
    saved = Save(DrawPicture(128), folder + "/program_icon_128.png") && saved;
    return saved ? 0 : 1;
}
