/*
 * Describes the Great Dane as a list of parts for renderParts. It holds tone sets for the fawn
 * coat, brow, darker fawn, the black mask and the eye, plus shape builders for the torso and legs,
 * and one add call per slot with a depth. Several slots reuse one path: the tail for two slots,
 * the torso for belly, rump and chest, and each leg for two joints. renderParts cuts each copy to
 * its slot's picture, so the outline runs on across slot borders. Depths decide which part hides
 * which and where seam tones fall; all are distinct, with 12 and 19 unused.
 */
#include "greatdane.h"

#include <QPainter>

namespace furloom::art {

namespace {

// Tones are given in field order: fill, shade, light, line, seam. Every component stays below 235,
// so no tone counts as near white.
constexpr Tones Fawn{qRgb(204, 164, 104), qRgb(178, 138, 84), qRgb(222, 190, 138), qRgb(86, 58, 34),
                     qRgb(180, 140, 86)};
constexpr Tones Brow{qRgb(184, 144, 90), qRgb(166, 126, 76), qRgb(204, 166, 110), qRgb(86, 58, 34),
                     qRgb(150, 112, 66)};
constexpr Tones DarkFawn{qRgb(150, 110, 66), qRgb(128, 92, 54), qRgb(172, 132, 84),
                         qRgb(66, 44, 26), qRgb(118, 84, 48)};
constexpr Tones Mask{qRgb(72, 60, 52), qRgb(58, 48, 42), qRgb(96, 82, 70), qRgb(28, 22, 18),
                     qRgb(60, 50, 43)};
// Fill, shade and light are equal, so the eye gets no rim shading, and its outline and seam share
// one dark tone.
constexpr Tones Iris{qRgb(122, 78, 34), qRgb(122, 78, 34), qRgb(122, 78, 34), qRgb(40, 28, 16),
                     qRgb(40, 28, 16)};
// These two colours are not tone sets; they are used only in details, for the nose, the pupil and
// the pupil's glint.
constexpr QRgb Black = qRgb(24, 20, 18);
constexpr QRgb Glint = qRgb(226, 222, 210);

// Keeps only the part of a shared outline that lies inside the region, so a slot shows its own
// portion of the torso or muzzle.
QPainterPath cut(const QPainterPath& silhouette, const QPainterPath& region) {
    return silhouette.intersected(region);
}

// Draws a vertical line in the fawn outline colour at each x, from top to bottom inclusive, to
// mark the gaps between toes.
void toeLines(QPainter& painter, std::initializer_list<int> xs, int top, int bottom) {
    painter.setPen(QColor(Fawn.line));
    for (int x : xs)
        painter.drawLine(x, top, x, bottom);
}

// Chest, belly and rump share one outline so that the dog's top line and underline run on
// smoothly from slot to slot.
QPainterPath torso() {
    // Twenty points run from the chest front at (104,178) over the back to the rump, then back
    // along the belly.
    return smoothOutline({{104, 178}, {124, 156}, {170, 148}, {212, 141}, {240, 152},
                          {276, 156}, {306, 158}, {322, 170}, {329, 196}, {325, 226},
                          {314, 250}, {282, 252}, {258, 226}, {236, 232}, {212, 242},
                          {186, 250}, {150, 254}, {120, 248}, {103, 234}, {98, 206}});
}

QPainterPath foreleg() {
    // The leg reaches down to y = 346, below the hand's top at 342, so the nearer hand overlaps it
    // and no gap opens between them.
    return smoothOutline({{154, 236},
                          {186, 238},
                          {188, 268},
                          {180, 298},
                          {177, 322},
                          {177, 346},
                          {161, 346},
                          {160, 320},
                          {157, 296},
                          {152, 266}});
}

QPainterPath hindLeg() {
    // As with the foreleg, the bottom at 346 lies below the foot's top at 342, and the nearer foot
    // covers the join.
    return smoothOutline({{270, 236},
                          {304, 232},
                          {320, 250},
                          {319, 284},
                          {318, 312},
                          {318, 346},
                          {300, 346},
                          {297, 314},
                          {288, 290},
                          {276, 262}});
}

} // namespace

std::vector<Part> greatDaneParts() {
    // The tail's centre line starts inside the torso outline at (316,190) and curls up and forward
    // to (265,113). It is 16 wide at the root, narrows to 6, and has a round tip. At depths 1 and
    // 2 it lies behind every body part.
    const QPainterPath tail = taperedStroke(
        smoothLine(
            {{316, 190}, {338, 170}, {349, 136}, {338, 106}, {312, 97}, {286, 104}, {265, 113}}),
        16, 6);
    // Each path is built once and shared by the slots listed below.
    const QPainterPath body = torso();
    const QPainterPath leg = foreleg();
    const QPainterPath hind = hindLeg();
    // One muzzle outline is shared by the jowl, snout and nose, each cut out by its own ellipse.
    const QPainterPath muzzle = smoothOutline({{22, 96},
                                               {28, 87},
                                               {46, 80},
                                               {70, 75},
                                               {90, 70},
                                               {100, 90},
                                               {102, 130},
                                               {96, 146},
                                               {72, 152},
                                               {46, 148},
                                               {32, 140},
                                               {24, 126},
                                               {21, 110}});

    // renderParts ranks parts by depth, not by their place in this vector. The shoulder at 18 sits
    // nearer than the whole foreleg and its paws at 13 to 17, so it covers the top of the leg.
    std::vector<Part> parts;
    // details and outlined default to none and false; an empty details function is skipped by
    // renderParts.
    auto add = [&parts](std::string_view slot, int depth, QPainterPath shape, Tones tones,
                        std::function<void(QPainter&)> details = {}, bool outlined = false) {
        parts.push_back({slot, depth, std::move(shape), tones, std::move(details), outlined});
    };

    // tail
    add("Image16", 1, tail, Fawn);
    // tail tip
    add("Image17", 2, tail, DarkFawn);
    // belly
    add("Image13", 3, body, Fawn);
    // butt
    add("Image14", 4, cut(body, ellipse(296, 206, 68, 64)), Fawn);
    // hip
    add("Image15", 5, ellipse(286, 212, 35, 38), Fawn);
    // chest
    add("Image11", 6, cut(body, ellipse(160, 206, 72, 76)), Fawn);
    // knee
    add("Image19", 7, hind, Fawn);
    // ankle
    add("Image21", 8, hind, Fawn);
    // foot
    const auto footToes = [](QPainter& p) { toeLines(p, {288, 300}, 369, 376); };
    // At depth 9 the foot covers the lower end of the ankle's leg outline, and footToes marks two
    // toe gaps at x 288 and 300.
    add("Image23", 9,
        smoothOutline({{300, 342},
                       {318, 342},
                       {322, 358},
                       {320, 375},
                       {296, 377},
                       {272, 376},
                       {270, 368},
                       {286, 358}}),
        Fawn, footToes);
    // toe
    add("Image26", 10,
        smoothOutline({{265, 366}, {272, 362}, {280, 366}, {280, 376}, {264, 377}, {261, 372}}),
        Fawn, [](QPainter& p) { toeLines(p, {270}, 370, 376); });
    // neck
    add("Image10", 11,
        smoothOutline({{124, 136},
                       {168, 112},
                       {190, 104},
                       {198, 122},
                       {207, 146},
                       {206, 170},
                       {184, 180},
                       {150, 184},
                       {114, 176},
                       {112, 150}}),
        Fawn);
    // shoulder
    add("Image12", 18, ellipse(164, 220, 29, 36), Fawn);
    // elbow
    add("Image18", 13, leg, Fawn);
    // wrist
    add("Image20", 14, leg, Fawn);
    // hand
    add("Image22", 15,
        smoothOutline(
            {{161, 342}, {177, 342}, {181, 360}, {179, 376}, {154, 377}, {146, 364}, {152, 354}}),
        Fawn, [](QPainter& p) { toeLines(p, {166}, 369, 376); });
    // finger1
    add("Image24", 16,
        smoothOutline({{142, 360}, {154, 357}, {162, 363}, {162, 376}, {144, 377}, {138, 371}}),
        Fawn, [](QPainter& p) { toeLines(p, {151}, 369, 376); });
    // finger2
    add("Image25", 17,
        smoothOutline({{133, 367}, {140, 363}, {146, 367}, {146, 376}, {132, 377}, {129, 372}}),
        Fawn);
    // The black mask of the muzzle lies under the skull, whose front edge draws the stop.
    // chin
    add("Image9", 20,
        smoothOutline({{62, 140}, {112, 138}, {118, 150}, {110, 160}, {90, 166}, {70, 160}}), Mask);
    // jowl
    add("Image6", 21, cut(muzzle, ellipse(62, 128, 38, 28)), Mask, [](QPainter& p) {
        // The corner of the mouth under the cheek.
        p.setPen(QColor(Mask.line));
        // Drawn in canvas coordinates; only the stretch inside the jowl's shown pixels survives.
        p.drawLine(66, 136, 90, 130);
    });
    // snout
    add("Image8", 22, cut(muzzle, ellipse(66, 86, 44, 24)), Mask);
    // nose; no selector fills it, so it always shows this
    add("Image7", 23, cut(muzzle, ellipse(30, 108, 24, 26)), Mask, [](QPainter& p) {
        // With no pen, the nose shape is only filled, with no outline of its own, in near-black
        // over the mask tone.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(Black));
        p.drawPath(smoothOutline({{22, 90}, {32, 86}, {40, 90}, {38, 100}, {24, 101}}));
    });
    // head
    add("Image1", 24,
        smoothOutline({{82, 62},
                       {94, 51},
                       {120, 46},
                       {158, 42},
                       {178, 46},
                       {188, 62},
                       {190, 90},
                       {182, 116},
                       {164, 134},
                       {128, 144},
                       {96, 140},
                       {84, 110},
                       {80, 84}}),
        Fawn);
    // cheek
    add("Image5", 25,
        smoothOutline({{92, 102},
                       {112, 104},
                       {128, 118},
                       {128, 138},
                       {114, 148},
                       {96, 148},
                       {86, 136},
                       {85, 116}}),
        Fawn);
    // ear
    add("Image2", 26,
        smoothOutline({{156, 32},
                       {172, 22},
                       {186, 30},
                       {185, 46},
                       {170, 66},
                       {153, 84},
                       {146, 79},
                       {147, 56}}),
        DarkFawn);
    // eyebrow
    add("Image3", 27,
        smoothOutline({{96, 60}, {106, 54}, {124, 52}, {136, 56}, {126, 58}, {108, 61}}), Brow);
    // The eye is the nearest part and is outlined. Its neighbours on the head and eyebrow count as
    // drawn, so without the flag it would get no silhouette there.
    add(
        "Image4", 28,
        smoothOutline({{96, 68}, {104, 62}, {116, 61}, {123, 66}, {116, 72}, {104, 73}}), Iris,
        [](QPainter& p) {
            // With no pen, the pupil fills the 6 by 7 rectangle from (109,63) in near-black.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(Black));
            p.drawEllipse(QRect(109, 63, 6, 7));
            // The two glint pixels at (112,65) and (113,65) lie inside the pupil and use a pen in
            // the glint colour.
            p.setPen(QColor(Glint));
            p.drawPoint(112, 65);
            p.drawPoint(113, 65);
        },
        true);
    return parts;
}

} // namespace furloom::art
