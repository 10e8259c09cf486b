/*
 * Paints every picture the program shows with QPainter at run time, so no image files are loaded.
 * `painted` makes a transparent, antialiased pixmap of a given size and hands its painter to a
 * drawing lambda. `icon` wraps that at the toolbar size. `paintPalace` draws the emblem in
 * fractions of any rectangle, so the splash screen and the window background can share it at
 * different sizes and opacities. The drawing helpers set the painter's pen and brush, and each
 * drawing step relies on the state left by the step before it.
 */
#include "app/artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace artwork {
namespace {

// A municipal palace: pediment, columns and steps, the register's emblem.
void paintPalace(QPainter& p, const QRectF& r, const QColor& color) {
    // The save/restore pair keeps the pen and brush changes inside the emblem; the splash screen
    // sets its own pen right after calling this.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal w = r.width(), h = r.height();
    QPainterPath roof;
    // The roof is a triangle whose eaves sit 28% of the height below the apex at the top centre.
    roof.moveTo(r.left(), r.top() + h * 0.28);
    roof.lineTo(r.center().x(), r.top());
    roof.lineTo(r.right(), r.top() + h * 0.28);
    roof.closeSubpath();
    p.drawPath(roof);
    p.drawRect(QRectF(r.left() + w * 0.04, r.top() + h * 0.31, w * 0.92, h * 0.07));
    const int columns = 5;
    // The columns are spread over 80% of the width. For a width of 160, span is 128 / 4 = 32, so
    // the centres fall at 16, 48, 80, 112 and 144 from the left edge.
    const qreal span = w * 0.80 / (columns - 1);
    for (int i = 0; i < columns; ++i)
        p.drawRect(QRectF(r.left() + w * 0.10 + i * span - w * 0.035, r.top() + h * 0.41, w * 0.07,
                          h * 0.40));
    p.drawRect(QRectF(r.left() + w * 0.02, r.top() + h * 0.84, w * 0.96, h * 0.07));
    // The lower step ends exactly at r's bottom edge (0.93 + 0.07 = 1).
    p.drawRect(QRectF(r.left(), r.top() + h * 0.93, w, h * 0.07));
    p.restore();
}

// A picture of w x h, transparent where `paint` leaves it, painted antialiased.
template <typename Paint> QPixmap painted(int w, int h, Paint paint) {
    QPixmap pixmap(w, h);
    // A new QPixmap's contents are undefined, so it is cleared first; whatever the lambda leaves
    // unpainted stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pixmap;
}

// The toolbar pictures, 40 x 36.
template <typename Paint> QIcon icon(Paint paint) {
    // This 40 x 36 size matches the icon size the main window gives its tool buttons, so icons are
    // shown unscaled.
    return QIcon(painted(40, 36, paint));
}

// A filled outline without a pen: the arrows of the toolbar pictures.
void fillShape(QPainter& p, const QColor& color, std::initializer_list<QPointF> corners) {
    // The pen and brush are left set on the painter, so the icons call this as their last step.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF(QList<QPointF>(corners)));
}

QFont font(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    // A pixel size, not a point size, keeps the text in proportion to these fixed-pixel pictures
    // on any screen.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

QPixmap splashPicture() {
    return painted(493, 370, [](QPainter& p) {
        // The gradient runs from top to bottom over the full 370-pixel height, and the radial glow
        // fades out to zero alpha and is laid over it.
        QLinearGradient sky(0, 0, 0, 370);
        sky.setColorAt(0, QColor(0x12, 0x2e, 0x5c));
        sky.setColorAt(1, QColor(0x1f, 0x6f, 0x8b));
        p.fillRect(QRect(0, 0, 493, 370), sky);
        QRadialGradient glow(QPointF(360, 90), 260);
        glow.setColorAt(0, QColor(255, 255, 255, 60));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRect(0, 0, 493, 370), glow);

        // The emblem is drawn partly transparent in the upper right, next to the title text on the
        // left.
        paintPalace(p, QRectF(300, 60, 160, 150), QColor(255, 255, 255, 210));

        p.setPen(QColor(0xf2, 0xc1, 0x4e));
        p.setFont(font(58, true));
        p.drawText(QRectF(30, 70, 280, 80), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Tessara"));
        p.setPen(Qt::white);
        p.setFont(font(20, false));
        p.drawText(QRectF(32, 150, 280, 30), Qt::AlignLeft, QStringLiteral("Controle Patrimonial"));
        p.setFont(font(13, false));
        p.drawText(QRectF(32, 180, 280, 40), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("Bens móveis e imóveis da administração municipal"));

        // The translucent strip covers the bottom 70 pixels, 300 to 370, and the gold line marks
        // its top edge.
        p.fillRect(QRectF(0, 300, 493, 70), QColor(0, 0, 0, 70));
        p.setPen(QColor(0xf2, 0xc1, 0x4e));
        p.drawLine(QPointF(30, 300), QPointF(463, 300));
        p.setPen(Qt::white);
        p.setFont(font(16, true));
        p.drawText(QRectF(30, 312, 433, 24), Qt::AlignLeft, QStringLiteral("QUILLON"));
        p.setFont(font(12, false));
        p.drawText(QRectF(30, 336, 433, 20), Qt::AlignLeft,
                   QStringLiteral("Carregando o sistema..."));
    });
}

QPixmap backgroundPicture() {
    return painted(1280, 800, [](QPainter& p) {
        QLinearGradient wash(0, 0, 1280, 800);
        wash.setColorAt(0, QColor(0xe8, 0xef, 0xf7));
        wash.setColorAt(1, QColor(0xc9, 0xd9, 0xea));
        p.fillRect(QRect(0, 0, 1280, 800), wash);
        // The emblem is centred horizontally: 440 + 400 / 2 = 640, half of 1280. Its alpha of 28
        // makes it a faint watermark behind the window.
        paintPalace(p, QRectF(440, 170, 400, 370), QColor(0x12, 0x2e, 0x5c, 28));
        p.setPen(QColor(0x12, 0x2e, 0x5c, 60));
        p.setFont(font(72, true));
        p.drawText(QRectF(0, 560, 1280, 100), Qt::AlignCenter, QStringLiteral("Tessara"));
        p.setFont(font(26, false));
        p.drawText(QRectF(0, 650, 1280, 50), Qt::AlignCenter,
                   QStringLiteral("Controle Patrimonial"));
    });
}

QIcon usersIcon() {
    return icon([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5b, 0x7d, 0xb1));
        p.drawEllipse(QRectF(20, 4, 12, 12));
        // drawPie angles are in sixteenths of a degree. Starting at 0 and sweeping 180 * 16 gives
        // the upper half of the ellipse, which forms the shoulders.
        p.drawPie(QRectF(14, 17, 24, 26), 0, 180 * 16);
        p.setBrush(QColor(0x12, 0x2e, 0x5c));
        // The front figure is drawn after the back one so it overlaps it.
        p.drawEllipse(QRectF(8, 6, 13, 13));
        p.drawPie(QRectF(2, 20, 25, 28), 0, 180 * 16);
    });
}

QIcon calculatorIcon() {
    return icon([](QPainter& p) {
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.5));
        p.setBrush(QColor(0xdd, 0xdd, 0xdd));
        p.drawRoundedRect(QRectF(9, 1, 22, 34), 3, 3);
        p.setBrush(QColor(0xa8, 0xd0, 0x8d));
        p.drawRect(QRectF(12, 4, 16, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x33, 0x33, 0x33));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(12.5 + col * 5.5, 14 + row * 5, 4, 3.5));
    });
}

QIcon upgradeIcon() {
    return icon([](QPainter& p) {
        p.setPen(QPen(QColor(0x12, 0x2e, 0x5c), 1.5));
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        p.drawRect(QRectF(4, 8, 22, 22));
        p.drawEllipse(QRectF(4, 26, 22, 8));
        // The top ellipse is drawn after the body so the cylinder's cap covers the body's upper
        // edge.
        p.drawEllipse(QRectF(4, 4, 22, 8));
        fillShape(p, QColor(0x2e, 0x8b, 0x57),
                  {{32, 4}, {39, 14}, {35, 14}, {35, 30}, {29, 30}, {29, 14}, {25, 14}});
    });
}

QIcon exitIcon() {
    return icon([](QPainter& p) {
        p.setPen(QPen(QColor(0x5a, 0x3a, 0x1a), 1.5));
        p.setBrush(QColor(0xb0, 0x7a, 0x45));
        p.drawRect(QRectF(4, 2, 18, 32));
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        p.drawEllipse(QRectF(16, 17, 3, 3));
        fillShape(p, QColor(0xc0, 0x20, 0x20),
                  {{39, 18}, {30, 9}, {30, 14}, {24, 14}, {24, 22}, {30, 22}, {30, 27}});
    });
}

} // namespace artwork
