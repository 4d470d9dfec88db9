// The plain Qt program the page-switch figure is set beside: a tab widget with the program's
// four page captions and 28 editable combo boxes of twelve entries on each page, nothing of
// Furloom's own.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QTabWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTabWidget tabs;
    tabs.setWindowTitle(QStringLiteral("plain tabs"));
    for (const char* caption : {"Great Dane", "Russian Blue", "Colors/Copyright/Info", "Credits"}) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        for (int i = 0; i < 28; ++i) {
            auto* box = new QComboBox(page);
            box->setEditable(true);
            for (int code = 1; code <= 12; ++code)
                box->addItem(QString::number(code * 10));
            grid->addWidget(box, i % 14, i / 14);
        }
        tabs.addTab(page, QString::fromLatin1(caption));
    }
    tabs.resize(757, 479);
    tabs.show();
    tabs.activateWindow();
    return app.exec();
}
