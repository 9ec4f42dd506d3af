// Saves a PNG picture of the whole screen of $DISPLAY: how the demo shows the window when it runs
// under a virtual X server.
//   velmora_screenshot OUT.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: velmora_screenshot OUT.png\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    int toolkitArgc = 1;
    QGuiApplication application(toolkitArgc, argv);
    // Window 0 is the root window: the whole screen.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (screen.isNull() || !screen.save(out, "PNG")) {
        std::cerr << "velmora_screenshot: cannot save " << out.toStdString() << '\n';
        return 1;
    }
    return 0;
}
