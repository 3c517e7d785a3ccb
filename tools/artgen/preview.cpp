/*
 * Composes mock game screens from the numbered PNG files in a folder, so those must be written
 * first. For each skin, 0 light and 1 dark, a board screen is painted, then copied twice as the
 * background for the popups and the about box. Keyed strips pass through drawCell, which cuts out
 * one cell and makes its mask colour transparent. All layout is in 240 x 320 screen pixels;
 * enlargement happens only on saving.
 */
#include "preview.h"

#include <QBitmap>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "picture.h"

namespace {

constexpr int kZoom = 3;
const QColor kBrown = palette::LabelBrown.as<QColor>();
const QColor kGrey = palette::LabelGrey.as<QColor>();
const QColor kPressed = palette::PressedLabel.as<QColor>();
const QColor kFaceMask = palette::FaceMask.as<QColor>();
const QColor kCornerMask = palette::CornerMask.as<QColor>();

// The two piece strips are keyed to different colours, so the key must be chosen by the same skin
// as the strip file.
QColor pieceMask(int skin)
{
    return (skin == 0 ? palette::LightPieceMask : palette::DarkPieceMask).as<QColor>();
}

QPixmap keyed(const QImage& image, QColor key)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    // The match is exact, with no tolerance. It works because keyToMask writes the precise key
    // colour into the background and moves visible pixels off it, and PNG keeps both unchanged.
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
    return pixmap;
}

// A strip is a single row of equal cells, so the cell index times the width gives the left edge
// and the full height is taken.
void drawCell(QPainter& p, const QImage& strip, QColor key, int cellWidth, int cell, int x, int y)
{
    const QImage part = strip.copy(cell * cellWidth, 0, cellWidth, strip.height());
    p.drawPixmap(x, y, keyed(part, key));
}

QFont labelFont()
{
    QFont font("Liberation Serif");
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

void drawBoardScreen(QPainter& p, const QDir& dir, int skin)
{
    const QColor pieceKey = pieceMask(skin);
    const QColor text = skin == 0 ? kBrown : kGrey;
    p.drawImage(0, 0, QImage(dir.filePath(skin == 0 ? "181.png" : "182.png")));
    const QImage faces(dir.filePath(skin == 0 ? "345.png" : "355.png"));
    const char* labels[] = {"Menu", "Undo", "Hstr", "Repl", "Exit"};
    p.setFont(labelFont());
    for (int i = 0; i < 5; ++i) {
        // Faces are 32 pixels wide at a pitch of 35, which leaves a gap of 3; the last one covers
        // x 140 to 171, short of the clock.
        drawCell(p, faces, kFaceMask, 32, i, 35 * i, 284);
        p.setPen(i == 1 ? kPressed : text);  // one pressed button
        p.drawText(QRect(35 * i, 306, 35, 13), Qt::AlignHCenter | Qt::AlignTop, labels[i]);
    }
    p.setPen(text);
    // The clock is drawn in three parts, each with its own left edge, so the width of one does not
    // shift the next. Flag 0 aligns to the top left, so the rectangles mainly set the starting
    // corner.
    p.drawText(QRect(185, 291, 60, 30), 0, "0:");
    p.drawText(QRect(195, 291, 60, 30), 0, "07:");
    p.drawText(QRect(212, 291, 60, 30), 0, "42");
    const QImage pieces(dir.filePath(skin == 0 ? "183.png" : "184.png"));
    // Kinds of the back row and the other starting points; cell = kind + 7 for Dark.
    const int backRow[9] = {5, 3, 2, 1, 6, 1, 2, 3, 5};
    // Positions follow board_geometry: file 2, row 0 gives x 55, y 6, whose centre pixel is (67,
    // 18). The selection mark, cell 14, goes down first so that the piece covers its middle and
    // leaves the corner brackets visible.
    auto piece = [&](int kind, bool dark, int file, int row, bool selected) {
        const int x = file * 27 + (file == 2 ? 1 : 0), y = row * 27 + 6;
        if (selected) drawCell(p, pieces, pieceKey, 25, 14, x, y);
        drawCell(p, pieces, pieceKey, 25, kind + (dark ? 7 : 0), x, y);
    };
    for (int f = 0; f < 9; ++f) {
        // Dark takes the top row and Light the bottom one. The order is symmetric, so one array
        // serves both sides.
        piece(backRow[f], true, f, 0, false);
        piece(backRow[f], false, f, 9, false);
    }
    for (int f : {1, 7}) {
        piece(4, true, f, 2, false);
        // Light's cannon on file 7 is shown selected, so the preview includes the mark.
        piece(4, false, f, 7, f == 7);
    }
    for (int f = 0; f < 9; f += 2) {
        piece(0, true, f, 3, false);
        piece(0, false, f, 6, false);
    }
}

// Paints a popup panel in layers: wood, mouldings, then corner ornaments, which must come last to
// hide where the mouldings meet. The translation makes all coordinates, and the start of the wood
// tile, relative to the panel's own corner.
void drawFrame(QPainter& p, const QDir& dir, QRect r, int skin, bool small)
{
    p.save();
    p.translate(r.topLeft());
    p.setClipRect(QRect(0, 0, r.width(), r.height()));
    const int w = r.width(), h = r.height();
    p.fillRect(QRect(0, 0, w, h), QBrush(QPixmap(dir.filePath(skin == 0 ? "333.png" : "378.png"))));
    const QImage top(dir.filePath("338.png")), side(dir.filePath("344.png"));
    // Strips of 64 are laid until they pass the edge, and the clip cuts the excess: a width of 175
    // takes 3 strips, 192 pixels, of which 17 are cut.
    for (int k = 0; k < w / 64 + 1; ++k) {
        p.drawImage(64 * k, 0, top);
        p.drawImage(64 * k, h - 6, top);
    }
    for (int k = 0; k < h / 64 + 1; ++k) {
        // The side strip is 6 pixels wide, but only its first five columns are copied, so the
        // right edge starts at w - 5.
        p.drawImage(0, 64 * k, side, 0, 0, 5, 64);
        p.drawImage(w - 5, 64 * k, side, 0, 0, 5, 64);
    }
    const QImage corners(dir.filePath(small ? "351.png" : "343.png"));
    const int cw = small ? 21 : 34, ch = small ? 26 : 39;
    // Cells 0 to 3 must keep the order in which the corner strip is built: top left, top right,
    // bottom left, bottom right.
    drawCell(p, corners, kCornerMask, cw, 0, 0, 0);
    drawCell(p, corners, kCornerMask, cw, 1, w - cw, 0);
    drawCell(p, corners, kCornerMask, cw, 2, 0, h - ch);
    drawCell(p, corners, kCornerMask, cw, 3, w - cw, h - ch);
    p.restore();
}

void drawMenu(QPainter& p, const QDir& dir, int skin)
{
    const QRect menu(32, 62, 175, 195);
    drawFrame(p, dir, menu, skin, false);
    const QImage face(dir.filePath("336.png"));
    const char* items[] = {"New game", "Posture", "Setting", "Load game", "Save game", "About", "Return"};
    p.setFont(labelFont());
    // For this panel left is 32 + 60 / 2 = 62 and top is 62 + 25 / 2 = 74, as integer division
    // drops the half.
    const int left = menu.left() + (menu.width() - 115) / 2, top = menu.top() + (menu.height() - 170) / 2;
    for (int i = 0; i < 7; ++i) {
        // Five cells of 23 pixels rebuild the whole 115-pixel bar. Rows are 24 apart and the face
        // is 23 high, so one pixel of wood shows between them.
        for (int c = 0; c < 5; ++c) drawCell(p, face, kFaceMask, 23, c, left + 23 * c, top + 24 * i);
        p.setPen(i == 2 ? kPressed : kBrown);
        p.drawText(QRect(left, top + 24 * i + 3, 115, 21), Qt::AlignHCenter | Qt::AlignTop, items[i]);
    }
}

void drawMessageBox(QPainter& p, const QDir& dir, int skin)
{
    const QRect box(36, 51, 168, 72);
    drawFrame(p, dir, box, skin, true);
    p.setFont(labelFont());
    // The message lies on the panel, so its colour follows the skin; the button label stays brown
    // because both skins share one face picture.
    p.setPen(skin == 0 ? kBrown : kGrey);
    p.drawText(QRect(box.left(), box.top() + 20, box.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
               "The game has been saved");
    const QImage face(dir.filePath("347.png"));
    const int left = box.left() + (box.width() - 64) / 2;
    // The 64-pixel button is drawn as two halves of 32, which must touch: the first starts at x
    // 88, the second at 120.
    drawCell(p, face, kFaceMask, 32, 0, left, box.top() + 45);
    drawCell(p, face, kFaceMask, 32, 1, left + 32, box.top() + 45);
    p.setPen(kBrown);
    p.drawText(QRect(left + 5, box.top() + 48, 64, 17), Qt::AlignHCenter | Qt::AlignTop, "Close");
}

void drawAbout(QPainter& p, const QDir& dir, int skin)
{
    const QRect about(2, 64, 236, 192);
    drawFrame(p, dir, about, skin, false);
    const QColor pieceKey = pieceMask(skin);
    const QImage pieces(dir.filePath(skin == 0 ? "183.png" : "184.png"));
    // Cell 6 is Light's king and cell 13 Dark's, 6 + 7.
    drawCell(p, pieces, pieceKey, 25, 6, about.left() + 10, about.top() + 20);
    drawCell(p, pieces, pieceKey, 25, 13, about.left() + 200, about.top() + 20);
    p.setFont(labelFont());
    p.setPen(skin == 0 ? kBrown : kGrey);
    p.drawText(QRect(about.left() + 45, about.top() + 20, 195, 300), 0, "  Brivane chinese chess ");
    p.drawText(QRect(about.left() + 45, about.top() + 36, 195, 300), 0, "         Version 1.0    ");
    p.drawImage(about.left() + 67, about.top() + 70, QImage(dir.filePath("382.png")));
    const QImage face(dir.filePath("347.png"));
    const int left = about.left() + (240 - 63) / 2, top = about.top() + 146;
    drawCell(p, face, kFaceMask, 32, 0, left, top);
    drawCell(p, face, kFaceMask, 32, 1, left + 32, top);
    p.setPen(kBrown);
    p.drawText(QRect(left + 12, top + 3, 63, 17), Qt::AlignHCenter | Qt::AlignTop, "Close");
}

bool save(const QImage& screen, const QDir& out, const QString& name)
{
    // The default scaling does not smooth, so each pixel becomes a sharp 3 x 3 block and the file
    // measures 720 x 960.
    return screen.scaled(screen.size() * kZoom).save(out.filePath(name), "PNG");
}

}  // namespace

bool writePreviews(const QDir& pictures, const QDir& out)
{
    for (int skin = 0; skin < 2; ++skin) {
        QImage board(240, 320, QImage::Format_RGB32);
        {
            // The inner block ends this painter before the board is copied; the blocks below do
            // the same before saving.
            QPainter p(&board);
            drawBoardScreen(p, pictures, skin);
        }
        // Painting on the copy detaches it, so the board itself stays free of popups.
        QImage popups = board;
        {
            QPainter p(&popups);
            drawMenu(p, pictures, skin);
            // The box takes the opposite skin, so one image shows both frame styles. It is drawn
            // after the menu because the two overlap.
            drawMessageBox(p, pictures, 1 - skin);
        }
        QImage about = board;
        {
            QPainter p(&about);
            drawAbout(p, pictures, skin);
        }
        const QString suffix = QString::number(skin) + ".png";
        // The first failed save stops the run; files already written stay in the folder.
        if (!save(board, out, "board-" + suffix) || !save(popups, out, "popups-" + suffix) ||
            !save(about, out, "about-" + suffix))
            return false;
    }
    return true;
}
