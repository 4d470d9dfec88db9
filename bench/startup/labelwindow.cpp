// The second yardstick for the window's start-up: the bare window with one word in one label.
// Showing any text costs a Qt program the font configuration and a font engine, which the
// bare window never loads; this window pays exactly that and nothing else.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("label window"));
    window.setFixedSize(757, 479);
    window.move(180, 88);
    const QLabel label(QStringLiteral("Furloom"), &window);
    window.show();
    return application.exec();
}
