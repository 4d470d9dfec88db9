/*
 * Describes the Russian Blue as a list of Parts for renderParts, one per layer slot. Each Part has
 * a depth, a filled shape, a set of tones, an optional painter for small details and an outline
 * flag. Shapes come from smoothed point lists, polygons and ellipses. Slots that meet share one
 * source shape, cut down with intersected() where a slot covers only part of it. Paired face
 * features are written once at the lower-x side and mirrored about the column Axis for the other
 * side.
 */
#include "russianblue.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace furloom::art {

namespace {

constexpr Tones Blue{qRgb(126, 138, 158), qRgb(104, 114, 134), qRgb(152, 164, 182),
                     qRgb(48, 54, 68), qRgb(106, 116, 136)};
constexpr Tones PaleBlue{qRgb(148, 160, 178), qRgb(126, 136, 154), qRgb(168, 178, 194),
                         qRgb(48, 54, 68), qRgb(92, 102, 120)};
constexpr Tones Green{qRgb(72, 176, 96), qRgb(72, 176, 96), qRgb(72, 176, 96), qRgb(30, 60, 36),
                      qRgb(30, 60, 36)};
constexpr Tones Slate{qRgb(84, 90, 106), qRgb(84, 90, 106), qRgb(84, 90, 106), qRgb(40, 44, 54),
                      qRgb(40, 44, 54)};
constexpr Tones Whisker{qRgb(190, 196, 206), qRgb(190, 196, 206), qRgb(190, 196, 206),
                        qRgb(190, 196, 206), qRgb(190, 196, 206)};
constexpr QRgb InnerEar = qRgb(176, 150, 164);
constexpr QRgb Pupil = qRgb(20, 28, 22);
constexpr QRgb Glint = qRgb(226, 232, 226);

// The face is symmetric about this column.
constexpr double Axis = 231.0;

// Reflects across x = 231: the ear point (51, 85) becomes (180, 85).
QPointF mirrored(QPointF p) {
    return {Axis - p.x(), p.y()};
}

// The outline is smoothed first and flipped afterwards, so the result is exactly the reflection of
// the unmirrored shape. The transform maps x to 231 - x, like mirrored().
QPainterPath mirroredOutline(std::initializer_list<QPointF> points) {
    QPainterPath path = smoothOutline(points);
    QTransform flip(-1, 0, 0, 1, Axis, 0);
    return flip.map(path);
}

// A straight-edged polygon, not smoothed. ear(false), at lower x, serves the earright slot, and
// its reflection ear(true) serves earleft.
QPainterPath ear(bool left) {
    QPolygonF outline({{51, 85}, {61, 92}, {91, 113}, {62, 136}, {55, 120}});
    if (left)
        for (QPointF& p : outline)
            p = mirrored(p);
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

void innerEar(QPainter& painter, bool left) {
    QPolygonF inner({{57, 96}, {82, 114}, {65, 128}});
    if (left)
        for (QPointF& p : inner)
            p = mirrored(p);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(InnerEar));
    painter.drawPolygon(inner);
}

// The points span x 78 to 104, so the mirrored copy spans 127 to 153. The pupil centres 91 and 140
// match because 231 - 91 = 140.
QPainterPath eye(bool left) {
    const std::initializer_list<QPointF> points = {{78, 139},  {83, 131}, {92, 128}, {101, 132},
                                                   {104, 139}, {95, 144}, {85, 144}};
    return left ? mirroredOutline(points) : smoothOutline(points);
}

// The pupil is an upright ellipse in a 3-by-11 box centred on centreX, from y 131 to 141. The
// glint is three pixels in an L near its top and to its right.
void pupil(QPainter& painter, int centreX) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Pupil));
    painter.drawEllipse(QRect(centreX - 1, 131, 3, 11));
    painter.setPen(QColor(Glint));
    painter.drawPoint(centreX + 3, 133);
    painter.drawPoint(centreX + 4, 133);
    painter.drawPoint(centreX + 3, 134);
}

// Each of the three right-hand lines is added together with its mirror, giving six. The stroker
// turns these hairlines into a 1.6-pixel-wide outline, so the whiskers can be filled like any
// other shape.
QPainterPath whiskers() {
    QPainterPath lines;
    const QLineF right[] = {{96, 167, 44, 155}, {96, 171, 42, 171}, {97, 175, 46, 185}};
    for (const QLineF& l : right) {
        lines.moveTo(l.p1());
        lines.lineTo(l.p2());
        lines.moveTo(mirrored(l.p1()));
        lines.lineTo(mirrored(l.p2()));
    }
    QPainterPathStroker stroker;
    stroker.setWidth(1.6);
    return stroker.createStroke(lines);
}

// Draws vertical lines from top to bottom at each x in Blue's line colour, whatever tones the part
// itself uses.
void toeLines(QPainter& painter, std::initializer_list<int> xs, int top, int bottom) {
    painter.setPen(QColor(Blue.line));
    for (int x : xs)
        painter.drawLine(x, top, x, bottom);
}

// Chest, belly and rump share one outline so that the back and the underline run on smoothly
// from slot to slot.
QPainterPath torso() {
    return smoothOutline({{88, 232},
                          {104, 212},
                          {150, 194},
                          {210, 184},
                          {260, 178},
                          {290, 182},
                          {305, 204},
                          {307, 246},
                          {298, 276},
                          {270, 290},
                          {210, 290},
                          {150, 286},
                          {118, 278},
                          {92, 262}});
}

// From the knee at the front of the haunch back to the heel, folded over the foot.
QPainterPath hindShin() {
    return smoothOutline({{218, 292},
                          {232, 279},
                          {262, 280},
                          {290, 288},
                          {304, 298},
                          {302, 312},
                          {288, 314},
                          {250, 312},
                          {222, 306}});
}

// The hind foot lies flat from the heel forward to the toes.
QPainterPath hindFoot() {
    return smoothOutline({{296, 300},
                          {309, 310},
                          {311, 330},
                          {304, 343},
                          {200, 343},
                          {190, 337},
                          {194, 327},
                          {214, 320},
                          {250, 314},
                          {280, 306}});
}

// Shared by elbow_1 and wrist_1, as hindShin is shared by knee_1 and ankle_1.
QPainterPath foreleg() {
    return smoothOutline({{132, 248},
                          {166, 250},
                          {166, 276},
                          {162, 300},
                          {161, 333},
                          {141, 333},
                          {140, 300},
                          {134, 276}});
}

} // namespace

std::vector<Part> russianBlueParts() {
    // This one tapered shape fills both tail slots.
    const QPainterPath tail = taperedStroke(
        smoothLine(
            {{296, 222}, {310, 192}, {314, 160}, {308, 130}, {304, 100}, {307, 76}, {297, 63}}),
        15, 8);
    const QPainterPath body = torso();
    const QPainterPath foot = hindFoot();
    const QPainterPath leg = foreleg();
    const QPainterPath shin = hindShin();

    std::vector<Part> parts;
    // Appends one Part. Details default to none and outlined to false; only the two eyes and the
    // nose override the flag.
    auto add = [&parts](std::string_view slot, int depth, QPainterPath shape, Tones tones,
                        std::function<void(QPainter&)> details = {}, bool outlined = false) {
        parts.push_back({slot, depth, std::move(shape), tones, std::move(details), outlined});
    };

    // Depths rise from 1 at the tail to 41 at the nose; 13 and 20 to 29 are not used here.
    add("tail13_1", 1, tail, Blue);
    add("tail46_1", 2, tail, Blue);
    add("belly_1", 3, body, Blue);
    // butt_1 and chest_1 are the torso clipped to an ellipse, so their outer edges are the torso's
    // own. hip_1 is a plain ellipse and is not clipped.
    add("butt_1", 4, body.intersected(ellipse(262, 232, 80, 76)), Blue);
    add("chest_1", 5, body.intersected(ellipse(112, 246, 44, 50)), Blue);
    add("hip_1", 6, ellipse(254, 244, 42, 42), Blue);
    add("knee_1", 7, shin, Blue);
    add("ankle_1", 8, shin, Blue);
    add("sole_1", 9, foot, Blue);
    // knuckle_1 and both toes are the flat foot clipped to ellipses at its low-x end; their
    // dividing lines come from the detail painters.
    add("knuckle_1", 10, foot.intersected(ellipse(238, 336, 46, 30)), Blue);
    const auto toe1Lines = [](QPainter& p) { toeLines(p, {212, 222, 232}, 335, 342); };
    add("toe1_1", 11, foot.intersected(ellipse(222, 338, 24, 24)), Blue, toe1Lines);
    add("toe2_1", 12, foot.intersected(ellipse(200, 338, 14, 22)), Blue,
        [](QPainter& p) { toeLines(p, {200}, 335, 342); });
    add("elbow_1", 14, leg, Blue);
    add("wrist_1", 15, leg, Blue);
    add("hand_1", 16,
        smoothOutline({{140, 326}, {160, 326}, {160, 338}, {158, 343}, {128, 343}, {126, 334}}),
        Blue, [](QPainter& p) { toeLines(p, {148}, 336, 342); });
    add("finger1_1", 17,
        smoothOutline({{116, 333}, {128, 329}, {136, 333}, {136, 343}, {116, 343}, {112, 339}}),
        Blue, [](QPainter& p) { toeLines(p, {125}, 336, 342); });
    add("finger2_1", 18,
        smoothOutline({{104, 335}, {112, 331}, {120, 334}, {121, 343}, {106, 343}, {102, 339}}),
        Blue, [](QPainter& p) { toeLines(p, {112}, 337, 342); });
    add("shoulder_1", 19, ellipse(126, 242, 26, 24), Blue);

    add("head_1", 30,
        smoothOutline({{66, 130},
                       {88, 112},
                       {114, 107},
                       {142, 112},
                       {164, 130},
                       {170, 160},
                       {162, 190},
                       {140, 213},
                       {114, 216},
                       {88, 210},
                       {66, 190},
                       {58, 160}}),
        Blue);
    add("earright_1", 31, ear(false), Blue, [](QPainter& p) { innerEar(p, false); });
    add("earleft_1", 32, ear(true), Blue, [](QPainter& p) { innerEar(p, true); });
    const auto rightPupil = [](QPainter& p) { pupil(p, 91); };
    const auto leftPupil = [](QPainter& p) { pupil(p, 140); };
    add("eyeright_1", 33, eye(false), Green, rightPupil, true);
    add("eyeleft_1", 34, eye(true), Green, leftPupil, true);
    // These cheek points lie on the lower-x side, and the left cheek is their reflection.
    const std::initializer_list<QPointF> cheek = {{62, 160},  {80, 152}, {100, 160}, {110, 182},
                                                  {104, 202}, {86, 208}, {68, 198},  {60, 180}};
    add("cheekright_1", 35, smoothOutline(cheek), Blue);
    add("cheekleft_1", 36, mirroredOutline(cheek), Blue);
    add("chin_1", 37,
        smoothOutline({{106, 185}, {115, 182}, {126, 185}, {124, 193}, {115, 196}, {107, 193}}),
        Blue);
    add("whiskers_1", 38, whiskers(), Whisker);
    // The jowls at x 104 and 127 mirror each other about 231 (231 - 104 = 127). Only the right one
    // carries the dividing stroke at x 115.
    add("jowlleft_1", 39, ellipse(127, 170, 13, 10), PaleBlue);
    add("jowlright_1", 40, ellipse(104, 170, 13, 10), PaleBlue, [](QPainter& p) {
        p.setPen(QColor(Blue.line));
        p.drawLine(115, 159, 115, 166);
    });
    add("nose_1", 41,
        smoothOutline({{108, 149}, {115, 147}, {123, 149}, {119, 156}, {115, 159}, {111, 156}}),
        Slate, {}, true);
    return parts;
}

} // namespace furloom::art
