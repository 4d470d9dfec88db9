#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdlib>

// How two pictures are compared: where, how closely, and which pixels are exempt.
struct ImageComparison {
    QRect within;      // empty: the whole picture, whose sizes must then agree
    int tolerance = 0; // per channel, in levels
    // Where set (non-zero), the actual pixel must be white instead of the expected one.
    QImage whiteWhere;
    // A fully transparent expected pixel holds no colour to compare with.
    bool skipTransparent = false;
};

// Empty when the pictures agree in red, green and blue, else where and how they first differ.
[[nodiscard]] inline QString imageDifference(const QImage& actual, const QImage& expected,
                                             const ImageComparison& how = {}) {
    QRect area = how.within;
    if (area.isEmpty()) {
        if (actual.size() != expected.size())
            return QStringLiteral("size %1x%2, expected %3x%4")
                .arg(actual.width())
                .arg(actual.height())
                .arg(expected.width())
                .arg(expected.height());
        area = actual.rect();
    }
    const auto near = [&how](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= how.tolerance &&
               std::abs(qGreen(a) - qGreen(b)) <= how.tolerance &&
               std::abs(qBlue(a) - qBlue(b)) <= how.tolerance;
    };
    const auto hex = [](QRgb value) {
        return QStringLiteral("%1").arg(value & 0xffffff, 6, 16, QLatin1Char('0'));
    };
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool white = !how.whiteWhere.isNull() && how.whiteWhere.pixel(x, y) != 0;
            const QRgb want = white ? 0xffffffff : expected.pixel(x, y);
            if (!white && how.skipTransparent && qAlpha(want) == 0)
                continue;
            if (!near(actual.pixel(x, y), want))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4%5")
                    .arg(x)
                    .arg(y)
                    .arg(hex(actual.pixel(x, y)), hex(want), white ? " (white)" : "");
        }
    return {};
}
