#pragma once

#include "catalog.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

class QPainter;

// Drawing helpers for the default pictures. A breed is drawn as one animal in canvas
// coordinates; every part is a shape cut to its slot's picture, so that parts meet where the
// slots meet, whatever the stacking order of the slots.
namespace furloom::art {

// The tones of a part; none may be near white (all three components 235 or more).
struct Tones {
    QRgb fill = 0;
    QRgb shade = 0; // lower and right rims
    QRgb light = 0; // upper and left rims
    QRgb line = 0;  // the silhouette
    QRgb seam = 0;  // where a nearer part covers this one
};

struct Part {
    std::string_view slot;
    int depth = 0; // a larger depth is nearer the viewer
    QPainterPath shape;
    Tones tones;
    // Painted in canvas coordinates over the shaded fill, antialiasing off; clipped to what
    // the part shows.
    std::function<void(QPainter&)> details;
    // Features such as eyes carry their own outline also where they lie on other parts.
    bool outlined = false;
};

// A smooth closed outline through the points (Catmull-Rom turned into cubic curves).
[[nodiscard]] QPainterPath smoothOutline(std::initializer_list<QPointF> points);
// A smooth open line through the points.
[[nodiscard]] QPainterPath smoothLine(std::initializer_list<QPointF> points);
// The area swept by a centre line whose width runs from startWidth to endWidth, round at the
// far end.
[[nodiscard]] QPainterPath taperedStroke(const QPainterPath& centre, double startWidth,
                                         double endWidth);
[[nodiscard]] QPainterPath ellipse(double cx, double cy, double rx, double ry);
[[nodiscard]] QPainterPath polygon(std::initializer_list<QPointF> points);

// A hard-edged painter on an image: no antialiasing, no smoothing.
void prepareHardPainter(QPainter& painter);

// The default picture of every slot of the page that has a part, keyed by slot name. Each is
// exactly its catalog size, RGB32, white where the part does not show.
[[nodiscard]] std::map<std::string, QImage, std::less<>> renderParts(const catalog::BreedPage& page,
                                                                     std::span<const Part> parts);

// The page's default pictures stacked in rank order on a white canvas, each without the pixels
// of its bottom-left colour, and the title labels as their white boxes.
[[nodiscard]] QImage composePreview(const catalog::BreedPage& page,
                                    const std::map<std::string, QImage, std::less<>>& pictures);

} // namespace furloom::art
