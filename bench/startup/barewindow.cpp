// The yardstick for the window's start-up: an empty Qt Widgets window of the main window's
// size, built with the same Qt and flags as the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(757, 479);
    window.move(180, 88);
    window.show();
    return application.exec();
}
