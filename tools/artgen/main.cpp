// torvex-artgen OUTDIR [PREVIEWDIR]: draws every numbered picture into OUTDIR/pictures/<number>.png, the
// desktop icon into OUTDIR/icons/torvex-<size>.png, and
// writes the move sound OUTDIR/sounds/158.wav and the win sound OUTDIR/Win.wav; with PREVIEWDIR it also
// writes mock screens made from those pictures, enlarged, for a look at the result.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app_icon_art.h"
#include "board_art.h"
#include "icon_art.h"
#include "piece_art.h"
#include "popup_art.h"
#include "preview.h"
#include "scrollbar_art.h"
#include "sound_art.h"
#include "toolbar_art.h"
#include "wave_file.h"

namespace {

bool writePictures(const QDir& dir, const PictureList& pictures)
{
    for (const Picture& picture : pictures) {
        const QString path = dir.filePath(QString::number(picture.number) + ".png");
        if (!picture.image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: torvex-artgen OUTDIR [PREVIEWDIR]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("pictures") || !out.mkpath("sounds")) {
        std::fprintf(stderr, "cannot create the folders under %s\n", argv[1]);
        return 1;
    }
    const QDir pictures(out.filePath("pictures"));
    const PictureList groups[] = {boardPictures(), piecePictures(),     toolbarPictures(),
                                  popupPictures(), scrollbarPictures(), iconPictures()};
    for (const PictureList& group : groups)
        if (!writePictures(pictures, group)) return 1;
    if (!writeWave(out.filePath("sounds/158.wav"), moveSound()) ||
        !writeWave(out.filePath("Win.wav"), winSound())) {
        std::fprintf(stderr, "cannot write the sounds under %s\n", argv[1]);
        return 1;
    }
    if (!writeAppIcons(out.filePath("icons"))) return 1;
    if (argc == 3) {
        const QDir previews(QString::fromLocal8Bit(argv[2]));
        if (!previews.mkpath(".") || !writePreviews(pictures, previews)) {
            std::fprintf(stderr, "cannot write the previews under %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
