#pragma once

#include "classicstyle.h"
#include "errorreport.h"
#include "furloom.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The main window as the program shows it, started in a folder of its own (empty until the
// test puts files there), with the error box replaced by a list of the texts it would show.
struct WindowFixture {
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<furloom::Tlitter1> window;
    QStringList reported;

    // For a test's init(); QVERIFY ends only this function, so init() stops after it too.
    void open() {
        folder = std::make_unique<QTemporaryDir>();
        previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder->path()));
        reported.clear();
        previousSink = furloom::ErrorReport::setSink(
            [this](const QString&, const QString& text) { reported << text; });
        // The look the program gives itself, so that every rectangle is measured in it.
        furloom::useClassicLook();
        window = std::make_unique<furloom::Tlitter1>();
        furloom::litter1 = window.get();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void close() {
        window.reset();
        furloom::litter1 = nullptr;
        furloom::ErrorReport::setSink(previousSink);
        QDir::setCurrent(previousFolder);
        folder.reset();
    }

private:
    furloom::ErrorReport::Sink previousSink;
    QString previousFolder;
};
