// Paints the fifteen pictures of the resource bundle. Run it when a picture changes and commit
// the PNGs it writes:
//   tarnivo-make-images <output folder> <Bengali font file>
// Every picture is drawn with vector shapes, so the art can be changed here and nowhere else.
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// The product's palette; the message boxes use the slate.
const QColor kSlate("#47515c");
// Some translucent strokes below repeat palette values as plain numbers so that they can carry an
// alpha: 79, 194, 180 is kTealLight, 23, 137, 127 is kTeal, 228, 96, 78 is kCoral and 253, 247,
// 234 is kCream. A change here does not reach them.
const QColor kInk("#2b333c");
const QColor kTeal("#17897f");
const QColor kTealLight("#4fc2b4");
const QColor kTealDark("#0f5f58");
const QColor kSaffron("#f4a236");
const QColor kSaffronDark("#d9821b");
const QColor kCream("#fdf7ea");
const QColor kCoral("#e4604e");
const QColor kSky("#3c8dde");

QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before anything is painted;
    // whatever the shapes leave uncovered stays see-through in the PNG.
    img.fill(Qt::transparent);
    return img;
}

// Render hints belong to one painter, so each picture calls this on its own painter before it
// draws.
void beginPainting(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A soft drop shadow: the shape drawn a few times, growing and fading.
void shadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal spread, int alpha) {
    p.save();
    p.setPen(Qt::NoPen);
    const int steps = 6;
    // Runs from the widest layer to the narrowest. With spread 10 the layers grow by 10, 8.3, 6.7,
    // 5, 3.3 and 1.7 pixels; the middle lies under all six and the rim under one, which makes the
    // fade.
    for (int i = steps; i >= 1; --i) {
        const qreal grow = spread * i / steps;
        QPainterPathStroker stroker;
        // A stroke is centred on the outline, so only half its width lies outside; doubling it
        // makes the shape grow by the full amount.
        stroker.setWidth(grow * 2);
        stroker.setJoinStyle(Qt::RoundJoin);
        QPainterPath blurred = stroker.createStroke(shape).united(shape);
        // Whole-number division: alpha 60 gives 10 for each layer and 70 gives 11. An alpha below
        // 6 would give 0 and no shadow at all.
        p.setBrush(QColor(0, 0, 0, alpha / steps));
        p.drawPath(blurred.translated(offset));
    }
    p.restore();
}

QPainterPath roundedRect(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A speech bubble over r with its tail at the lower left.
QPainterPath speechBubble(const QRectF& r, qreal radius) {
    QPainterPath bubble = roundedRect(r, radius);
    QPainterPath tail;
    const qreal w = r.width();
    const qreal h = r.height();
    // The tail starts and ends one pixel above the bottom edge so that it overlaps the rectangle,
    // and the union becomes one outline without a seam. Its tip hangs 22% of the height below r,
    // so callers must leave room there.
    tail.moveTo(r.left() + w * 0.20, r.bottom() - 1);
    tail.cubicTo(r.left() + w * 0.18, r.bottom() + h * 0.12, r.left() + w * 0.08,
                 r.bottom() + h * 0.20, r.left() + w * 0.02, r.bottom() + h * 0.22);
    tail.cubicTo(r.left() + w * 0.16, r.bottom() + h * 0.20, r.left() + w * 0.34,
                 r.bottom() + h * 0.10, r.left() + w * 0.42, r.bottom() - 1);
    tail.closeSubpath();
    return bubble.united(tail);
}

// A pocket calculator filling r: a slate body, a display and a 4 x 4 key grid.
void drawCalculator(QPainter& p, const QRectF& r, bool detailed) {
    // Padding, gaps and corner radii scale with the width; the height sets only the display and
    // what is left for the keys.
    const qreal unit = r.width();
    QPainterPath body = roundedRect(r, unit * 0.14);
    if (detailed)
        shadow(p, body, QPointF(0, unit * 0.03), unit * 0.04, 60);
    QLinearGradient bodyFill(r.topLeft(), r.bottomLeft());
    bodyFill.setColorAt(0, kSlate.lighter(118));
    bodyFill.setColorAt(1, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(bodyFill);
    p.drawPath(body);

    const qreal pad = unit * 0.12;
    QRectF display(r.left() + pad, r.top() + pad, r.width() - 2 * pad, r.height() * 0.22);
    QLinearGradient displayFill(display.topLeft(), display.bottomLeft());
    displayFill.setColorAt(0, QColor("#e3f6ef"));
    displayFill.setColorAt(1, QColor("#bfe7da"));
    p.setBrush(displayFill);
    p.drawRoundedRect(display, unit * 0.05, unit * 0.05);
    if (detailed) {
        // Three digit bars right-aligned in the display, like a number being shown.
        p.setBrush(kTealDark);
        const qreal barH = display.height() * 0.36;
        const qreal barW = display.width() * 0.10;
        for (int i = 0; i < 3; ++i) {
            // Bars are placed from right to left, 1.45 bar widths apart, so their left edges fall
            // at 75.5%, 61% and 46.5% of the display's width.
            QRectF bar(display.right() - display.width() * 0.10 - (i + 1) * barW * 1.45,
                       display.center().y() - barH / 2, barW, barH);
            p.drawRoundedRect(bar, barW * 0.3, barW * 0.3);
        }
    }

    const int rows = 4;
    const int cols = 4;
    const qreal top = display.bottom() + pad * 0.8;
    const qreal gap = unit * 0.05;
    // The keys share what padding and gaps leave over. For a body of 36 x 52, pad is 4.32 and gap
    // 1.8, which gives keys of about 5.5 x 5.8. A body lower than about 0.62 of its width would
    // make keyH negative.
    const qreal keyW = (r.width() - 2 * pad - (cols - 1) * gap) / cols;
    const qreal keyH = (r.bottom() - pad - top - (rows - 1) * gap) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            QRectF key(r.left() + pad + col * (keyW + gap), top + row * (keyH + gap), keyW, keyH);
            QColor c = col == cols - 1 ? kSaffron : QColor("#eef1f4");
            // Overrides the saffron of the last column for the bottom-right key alone, leaving
            // twelve pale keys, three saffron ones and one light teal.
            if (col == cols - 1 && row == rows - 1)
                c = kTealLight;
            p.setBrush(c);
            p.drawRoundedRect(key, keyW * 0.28, keyW * 0.28);
        }
    }
}

// A studio microphone filling r: the capsule, the holder arc, the stem and the foot.
void drawMicrophone(QPainter& p, const QRectF& r, const QColor& capsule, const QColor& metal,
                    bool detailed) {
    const qreal w = r.width();
    const qreal h = r.height();
    const qreal capW = w * 0.46;
    const qreal capH = h * 0.56;
    QRectF cap(r.center().x() - capW / 2, r.top(), capW, capH);
    QLinearGradient capFill(cap.topLeft(), cap.topRight());
    capFill.setColorAt(0, capsule.lighter(125));
    capFill.setColorAt(0.55, capsule);
    capFill.setColorAt(1, capsule.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(capFill);
    // A radius of half the width turns both ends into half circles, as long as the capsule is
    // taller than it is wide.
    p.drawRoundedRect(cap, capW / 2, capW / 2);
    if (detailed) {
        // Grille slots.
        QPen slot(capsule.darker(150), std::max(1.0, w * 0.025), Qt::SolidLine, Qt::RoundCap);
        p.setPen(slot);
        for (int i = 0; i < 3; ++i) {
            const qreal y = cap.top() + capH * (0.30 + 0.16 * i);
            p.drawLine(QPointF(cap.left() + capW * 0.28, y), QPointF(cap.right() - capW * 0.28, y));
        }
        // Highlight.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(
            QRectF(cap.left() + capW * 0.16, cap.top() + capH * 0.10, capW * 0.16, capH * 0.55),
            capW * 0.08, capW * 0.08);
    }

    // Below a width of about 27 the 2-pixel minimum takes over, so that the holder stays visible
    // in small pictures.
    const qreal stroke = std::max(2.0, w * 0.075);
    QPen holder(metal, stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(holder);
    p.setBrush(Qt::NoBrush);
    const qreal arcW = w * 0.78;
    QRectF arc(r.center().x() - arcW / 2, cap.top() + capH * 0.30, arcW, capH * 0.98);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 180 and sweeping 180 draws the lower half, a cradle open at the top; its lowest point,
    // arc.bottom(), is where the stem begins.
    p.drawArc(arc, 180 * 16, 180 * 16);
    const QPointF stemTop(r.center().x(), arc.bottom());
    // Raised by half the pen width so that the foot, drawn at this height, does not reach below r.
    const QPointF stemBottom(r.center().x(), r.bottom() - stroke * 0.5);
    p.drawLine(stemTop, stemBottom);
    p.drawLine(QPointF(r.center().x() - w * 0.24, stemBottom.y()),
               QPointF(r.center().x() + w * 0.24, stemBottom.y()));
}

// The mark: a calculator and a microphone side by side inside a teal speech bubble.
void drawMark(QPainter& p, const QRectF& area, bool detailed) {
    // Only the width of the area sets the scale, so callers pass a square. The bubble ends at 0.79
    // s and its tail at about 0.95 s below the top of the area.
    const qreal s = area.width();
    QRectF bubbleRect(area.left() + s * 0.03, area.top() + s * 0.05, s * 0.94, s * 0.74);
    QPainterPath bubble = speechBubble(bubbleRect, s * 0.18);
    if (detailed)
        shadow(p, bubble, QPointF(0, s * 0.015), s * 0.03, 70);
    QLinearGradient bubbleFill(bubbleRect.topLeft(), bubbleRect.bottomRight());
    bubbleFill.setColorAt(0, kTealLight);
    bubbleFill.setColorAt(1, kTeal);
    p.setPen(Qt::NoPen);
    p.setBrush(bubbleFill);
    p.drawPath(bubble);
    // A faint inner rim gives the bubble some depth.
    p.setPen(QPen(QColor(255, 255, 255, 70), std::max(1.0, s * 0.012)));
    // The bubble's gradient is still the current brush; without this the rim would be filled as
    // well and paint over the bubble.
    p.setBrush(Qt::NoBrush);
    // The inset of 0.015 s is also taken off the corner radius (0.18 to 0.165), which keeps the
    // rim parallel to the bubble's edge. It follows the rectangle, not the tail.
    p.drawPath(
        roundedRect(bubbleRect.adjusted(s * 0.015, s * 0.015, -s * 0.015, -s * 0.015), s * 0.165));

    // Within the bubble's width of 0.94 s the calculator takes 0.11 to 0.47 and the microphone
    // 0.54 to 0.84, so moving or widening one has to respect the 0.07 between them.
    QRectF calc(bubbleRect.left() + s * 0.11, bubbleRect.top() + s * 0.10, s * 0.36, s * 0.52);
    drawCalculator(p, calc, detailed);
    QRectF mic(bubbleRect.left() + s * 0.54, bubbleRect.top() + s * 0.11, s * 0.30, s * 0.50);
    drawMicrophone(p, mic, kSaffron, kCream, detailed);
}

QImage titleIcon() {
    QImage img = blank(100, 100);
    QPainter p(&img);
    beginPainting(p);
    // Moving the mark down by 4 puts the tip of its tail at about 99.3, just inside the 100-pixel
    // picture. At this size the shadows, display bars and grille slots are left out.
    drawMark(p, QRectF(0, 4, 100, 100), false);
    return img;
}

QImage logo() {
    QImage img = blank(512, 512);
    QPainter p(&img);
    beginPainting(p);
    // A cream disc behind the mark so that it reads on dark and light backgrounds alike.
    QRectF disc(16, 16, 480, 480);
    QPainterPath discPath;
    discPath.addEllipse(disc);
    // The disc ends at 496; with a spread of 10 and an offset of 6 its shadow reaches 512, exactly
    // the picture's edge. A larger disc or shadow would be cut off.
    shadow(p, discPath, QPointF(0, 6), 10, 60);
    QRadialGradient discFill(disc.center() - QPointF(60, 80), 340);
    discFill.setColorAt(0, QColor("#ffffff"));
    discFill.setColorAt(1, kCream.darker(104));
    p.setPen(QPen(kTeal, 10));
    p.setBrush(discFill);
    // The pen is 10 wide and centred on the outline, so an inset of 5 puts the ring's outer edge
    // on the disc that cast the shadow.
    p.drawEllipse(disc.adjusted(5, 5, -5, -5));
    drawMark(p, QRectF(106, 100, 300, 300), true);
    return img;
}

QFont fontOf(const QString& family, int pixelSize, int weight = QFont::Normal) {
    QFont f(family);
    // Sized in pixels and not in points, so that the text keeps its proportion to the picture
    // whatever resolution the platform reports.
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QImage banner(const QString& bengaliFamily) {
    QImage img = blank(1000, 380);
    QPainter p(&img);
    beginPainting(p);
    QRectF card(0, 0, 1000, 380);
    QPainterPath cardPath = roundedRect(card, 36);
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, kInk);
    fill.setColorAt(0.6, kSlate);
    fill.setColorAt(1, kTealDark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(cardPath);

    // Sound waves fanning out behind the mark.
    p.save();
    // Even the smallest circle, radius 196 around y 190, runs past the card's edges. The clip
    // keeps the waves inside the rounded corners, and the restore below removes it before the mark
    // and the text are drawn.
    p.setClipPath(cardPath);
    for (int i = 1; i <= 5; ++i) {
        // Alpha falls from 51 on the innermost circle to 15 on the fifth. A sixth would be almost
        // invisible at 6, and a seventh would go negative, which QColor does not accept.
        p.setPen(QPen(QColor(79, 194, 180, 60 - i * 9), 6));
        p.setBrush(Qt::NoBrush);
        const qreal r = 150 + i * 46;
        p.drawEllipse(QPointF(190, 190), r, r);
    }
    p.restore();

    drawMark(p, QRectF(52, 62, 276, 276), true);

    p.setPen(kCream);
    // This family comes from the fonts installed on the machine; only the Bengali font is loaded
    // from a file. Where it is absent Qt picks a substitute, and the banner looks different.
    p.setFont(fontOf("Noto Sans", 92, QFont::Bold));
    p.drawText(QRectF(370, 60, 600, 120), Qt::AlignLeft | Qt::AlignVCenter, "Tarnivo");
    p.setPen(kSaffron);
    p.setFont(fontOf(bengaliFamily, 46, QFont::Normal));
    p.drawText(QRectF(372, 178, 610, 76), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("মুখে বলুন, উত্তর দেখুন"));
    p.setPen(QColor(253, 247, 234, 200));
    p.setFont(fontOf("Noto Sans", 28));
    p.drawText(QRectF(374, 262, 600, 50), Qt::AlignLeft | Qt::AlignVCenter,
               "Spoken Bengali arithmetic");
    return img;
}

// An illustrated portrait, not of anyone in particular, in a gold ring. One drawing from back
// to front, each stroke over the last: longer than a function should be, but cut into parts it
// would only pass the painter and the centre around.
QImage portrait() {
    QImage img = blank(480, 480);
    QPainter p(&img);
    beginPainting(p);
    const QPointF c(240, 240);
    QPainterPath ring;
    ring.addEllipse(c, 232, 232);
    shadow(p, ring, QPointF(0, 4), 6, 60);
    QLinearGradient gold(QPointF(0, 0), QPointF(480, 480));
    gold.setColorAt(0, QColor("#f7c86a"));
    gold.setColorAt(0.5, kSaffronDark);
    gold.setColorAt(1, QColor("#f7c86a"));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    // The ring is painted as a full disc of radius 232. The inner disc of radius 212 then covers
    // its middle and leaves a gold band 20 pixels wide.
    p.drawPath(ring);

    QPainterPath inner;
    inner.addEllipse(c, 212, 212);
    QRadialGradient sky(QPointF(200, 150), 300);
    sky.setColorAt(0, QColor("#d9f1ec"));
    sky.setColorAt(1, kTealLight);
    p.setBrush(sky);
    p.drawPath(inner);

    p.save();
    // The shoulders run down to y 480 while the inner disc ends at 452; the clip cuts them off
    // along the circle.
    p.setClipPath(inner);
    // Shoulders in a kurta, with a collar line.
    QPainterPath body;
    body.moveTo(60, 480);
    body.cubicTo(70, 380, 150, 350, 240, 345);
    body.cubicTo(330, 350, 410, 380, 420, 480);
    body.closeSubpath();
    QLinearGradient kurta(QPointF(0, 340), QPointF(0, 480));
    kurta.setColorAt(0, kSlate.lighter(115));
    kurta.setColorAt(1, kInk);
    p.setBrush(kurta);
    p.drawPath(body);
    p.setPen(QPen(kSaffron, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(240, 402), QPointF(240, 450));
    // Each stroked detail switches the pen off again, or the filled shapes that follow would get
    // its outline.
    p.setPen(Qt::NoPen);

    const QColor skin("#c98d62");
    const QColor skinShade("#b27a52");
    // Neck.
    p.setBrush(skinShade);
    // Drawn after the body and before the face: the neck overlaps the top of the kurta, the collar
    // then goes over its lower end, and the face, which reaches down to y 306, covers its top.
    p.drawRoundedRect(QRectF(212, 280, 56, 86), 22, 22);
    QPainterPath collar;
    collar.moveTo(200, 352);
    collar.quadTo(240, 392, 280, 352);
    collar.lineTo(280, 362);
    collar.quadTo(240, 404, 200, 362);
    collar.closeSubpath();
    p.setBrush(kSlate);
    p.drawPath(collar);

    // Ears, face, hair.
    p.setBrush(skinShade);
    // The ears are centred at x 160 and 320, close to the edges of the face at 164 and 316. The
    // face has to come after them so that it hides their inner halves.
    p.drawEllipse(QPointF(160, 218), 16, 24);
    p.drawEllipse(QPointF(320, 218), 16, 24);
    p.setBrush(skin);
    p.drawEllipse(QRectF(164, 120, 152, 186));
    QPainterPath hair;
    // The first two curves go over the crown from left to right, the other three come back along
    // the hairline, so the closed shape leaves the forehead free.
    hair.moveTo(158, 212);
    hair.cubicTo(146, 120, 200, 88, 246, 90);
    hair.cubicTo(300, 92, 336, 128, 322, 214);
    hair.cubicTo(318, 176, 300, 150, 276, 144);
    hair.cubicTo(246, 164, 200, 160, 176, 150);
    hair.cubicTo(166, 170, 162, 190, 158, 212);
    hair.closeSubpath();
    p.setBrush(QColor("#2a211c"));
    p.drawPath(hair);

    // Eyes, brows, a small smile.
    p.setBrush(QColor("#2a211c"));
    p.drawEllipse(QPointF(210, 214), 8, 9);
    p.drawEllipse(QPointF(270, 214), 8, 9);
    p.setPen(QPen(QColor("#2a211c"), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Sweeping from 20 to 160 degrees takes the upper part of the ellipse, which arches the brows;
    // the mouth below sweeps from 200 to 340 and takes the lower part, which curves it into a
    // smile.
    p.drawArc(QRectF(194, 190, 32, 14), 20 * 16, 140 * 16);
    p.drawArc(QRectF(254, 190, 32, 14), 20 * 16, 140 * 16);
    p.setPen(QPen(QColor("#8a4b35"), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(214, 244, 52, 30), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(228, 96, 78, 55));
    p.drawEllipse(QPointF(196, 250), 14, 9);
    p.drawEllipse(QPointF(284, 250), 14, 9);
    // The clip has to go before the cream line is drawn: that line is 4 wide on the same radius of
    // 212, and its outer half would be cut away.
    p.restore();

    // A thin cream line between the ring and the picture.
    p.setPen(QPen(kCream, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 212, 212);
    return img;
}

QImage micPicture() {
    QImage img = blank(150, 130);
    QPainter p(&img);
    beginPainting(p);
    // Sound arcs on both sides of the microphone.
    for (int i = 0; i < 2; ++i) {
        // Radii 34 and 50 around x 75, the microphone's centre line, with alpha 220 and 140. The
        // holder arc reaches only about 25 to each side, so the waves stay clear of it.
        const qreal r = 34 + i * 16;
        QPen wave(QColor(23, 137, 127, 220 - i * 80), 6, Qt::SolidLine, Qt::RoundCap);
        p.setPen(wave);
        // The right arc runs from -40 to 40 degrees, the left one from 140 to 220, its mirror
        // image.
        p.drawArc(QRectF(75 - r, 50 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
        p.drawArc(QRectF(75 - r, 50 - r, 2 * r, 2 * r), 140 * 16, 80 * 16);
    }
    drawMicrophone(p, QRectF(43, 6, 64, 118), kTeal, kSlate, true);
    return img;
}

// Menu icons share one frame: a square of side 100 centred in the picture, a coloured disc.
void iconDisc(QPainter& p, const QSizeF& size, const QColor& colour) {
    const qreal d = 92;
    // Centring takes up the different picture heights: the disc starts at y 9 in a picture 110
    // high and at 7.5 in one 107 high.
    QRectF disc((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    QRadialGradient fill(disc.center() - QPointF(18, 22), d * 0.75);
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(disc);
}

QImage helpIcon() {
    QImage img = blank(100, 110);
    QPainter p(&img);
    beginPainting(p);
    iconDisc(p, img.size(), kSky);
    p.setPen(QPen(Qt::white, 13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The curve is an open path, and a brush would fill the area between its ends.
    p.setBrush(Qt::NoBrush);
    QPainterPath q;
    q.moveTo(34, 42);
    q.cubicTo(34, 24, 66, 22, 66, 42);
    q.cubicTo(66, 55, 50, 56, 50, 70);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The curve ends at y 70 and its round cap at 76.5; the dot begins at 78.5, so a thicker pen
    // would soon close the gap.
    p.drawEllipse(QPointF(50, 86), 7.5, 7.5);
    return img;
}

QImage aboutIcon() {
    QImage img = blank(100, 110);
    QPainter p(&img);
    beginPainting(p);
    iconDisc(p, img.size(), kTeal);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 31), 8, 8);
    p.drawRoundedRect(QRectF(42.5, 46, 15, 40), 7, 7);
    return img;
}

QImage settingsIcon() {
    QImage img = blank(100, 107);
    QPainter p(&img);
    beginPainting(p);
    iconDisc(p, img.size(), kSlate);
    const QPointF c(50, 53.5);
    const int teeth = 8;
    QPainterPath gear;
    // Four points for each of the eight teeth make 32, spaced 11.25 degrees apart. The first tooth
    // has radius 25 at 0 degrees, 34 at 11.25 and 22.5, and 25 again at 33.75; the next starts at
    // 45.
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: rise, top, fall, valley.
        const double angle = (i / double(teeth * 4)) * 2 * std::numbers::pi;
        const int phase = i % 4;
        const double r = (phase == 1 || phase == 2) ? 34.0 : 25.0;
        const QPointF pt(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 11, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    // The hole is cut out of the shape and not painted over it, so the disc's own shading shows
    // through.
    p.drawPath(gear.subtracted(hole));
    return img;
}

QImage exitIcon() {
    QImage img = blank(100, 107);
    QPainter p(&img);
    beginPainting(p);
    iconDisc(p, img.size(), kCoral);
    // An open door frame and an arrow leaving through it.
    QPen line(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    QPainterPath door;
    // The frame is left open on the right, where the arrow passes. It spans y 28 to 79, centred on
    // 53.5, the middle of the picture and the height of the arrow's shaft.
    door.moveTo(52, 28);
    door.lineTo(30, 28);
    door.lineTo(30, 79);
    door.lineTo(52, 79);
    p.drawPath(door);
    p.drawLine(QPointF(44, 53.5), QPointF(76, 53.5));
    QPainterPath head;
    head.moveTo(64, 41);
    head.lineTo(77, 53.5);
    head.lineTo(64, 66);
    p.drawPath(head);
    return img;
}

enum class BoxState { Normal, Hover, Pressed };

// Check-box indicators: a rounded square, teal when checked with a cream tick.
QImage checkBox(bool checked, BoxState state) {
    QImage img = blank(400, 400);
    QPainter p(&img);
    beginPainting(p);
    QRectF box(34, 34, 332, 332);
    QPainterPath boxPath = roundedRect(box, 70);
    // A pressed box gets half the shadow strength, which makes it look pushed in. The shadow
    // reaches 366 + 14 + 8 = 388 and so fits the 400-pixel picture.
    shadow(p, boxPath, QPointF(0, 8), 14, state == BoxState::Pressed ? 30 : 60);

    QColor fill;
    QColor border;
    if (checked) {
        fill = state == BoxState::Hover     ? kTealLight
               : state == BoxState::Pressed ? kTealDark
                                            : kTeal;
        border = fill.darker(115);
    } else {
        fill = state == BoxState::Hover     ? QColor("#e3f4f1")
               : state == BoxState::Pressed ? QColor("#c6e6e0")
                                            : QColor("#ffffff");
        // When unchecked, hover and pressed share the teal border and differ only in fill and
        // shadow; the normal state alone is grey.
        border = state == BoxState::Normal ? QColor("#8a96a3") : kTeal;
    }
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, fill.lighter(108));
    gradient.setColorAt(1, fill);
    p.setPen(QPen(border, 26));
    p.setBrush(gradient);
    // The inset of 13 is half the 26-wide border, so the border's outer edge meets the box that
    // cast the shadow.
    p.drawPath(roundedRect(box.adjusted(13, 13, -13, -13), 58));

    if (checked) {
        QPen tick(kCream, 50, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        QPainterPath t;
        // With its 50-wide round pen the tick covers x 87 to 317, inside the 60 to 340 that the
        // border leaves free.
        t.moveTo(112, 206);
        t.lineTo(176, 270);
        t.lineTo(292, 140);
        p.drawPath(t);
    }
    return img;
}

// The folder must exist already, as QImage::save does not create it. A failure is reported here
// and returned, so the caller can carry on with the next picture.
bool save(const QImage& img, const QString& folder, const QString& name) {
    const QString path = folder + "/" + name;
    if (!img.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object is built, because Qt chooses its platform plugin
    // there. Offscreen needs no display; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked only now because QGuiApplication takes the options it knows, such as -platform, out
    // of argc and argv. A wrong call exits with 2, a font or write failure with 1.
    if (argc != 3) {
        QTextStream(stderr) << "usage: tarnivo-make-images <output folder> <Bengali font file>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int fontId = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[2]));
    if (fontId < 0) {
        QTextStream(stderr) << "cannot read the font " << argv[2] << "\n";
        return 1;
    }
    // A font file can hold several families; the first is used, and value(0) gives an empty name
    // instead of failing if there is none.
    const QString bengali = QFontDatabase::applicationFontFamilies(fontId).value(0);

    // Pairs each output file name with the function that paints it; a new picture needs an entry
    // here to be written. The banner's lambda refers to the local family name, which is fine as
    // the table is used only inside main.
    const std::pair<const char*, std::function<QImage()>> pictures[] = {
        {"QuellixTi.png", titleIcon},
        {"QuellixLogo.png", logo},
        {"QuellixBanner.png", [&] { return banner(bengali); }},
        {"veskrb.png", portrait},
        {"mic.png", micPicture},
        {"help.png", helpIcon},
        {"settings.png", settingsIcon},
        {"about.png", aboutIcon},
        {"exit.png", exitIcon},
        {"checked.png", [] { return checkBox(true, BoxState::Normal); }},
        {"checked_hover.png", [] { return checkBox(true, BoxState::Hover); }},
        {"checked_pressed.png", [] { return checkBox(true, BoxState::Pressed); }},
        {"unchecked.png", [] { return checkBox(false, BoxState::Normal); }},
        {"unchecked_hover.png", [] { return checkBox(false, BoxState::Hover); }},
        {"unchecked_pressed.png", [] { return checkBox(false, BoxState::Pressed); }},
    };
    bool ok = true;
    for (const auto& [name, paint] : pictures)
        ok = save(paint(), folder, QString::fromLatin1(name)) && ok;
    return ok ? 0 : 1;
}
