// torvex-artgen [--only NUMBER]... OUTDIR [PREVIEWDIR]: draws every numbered picture into
// OUTDIR/pictures/<number>.png, the desktop icon into OUTDIR/icons/torvex-<size>.png, and writes the move
// sound OUTDIR/sounds/158.wav and the win sound OUTDIR/Win.wav. With --only it writes just the numbered
// pictures named, and nothing else. With PREVIEWDIR it also writes mock screens made from the pictures in
// OUTDIR/pictures, enlarged, for a look at the result.
#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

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

constexpr const char* Usage = "usage: torvex-artgen [--only NUMBER]... OUTDIR [PREVIEWDIR]\n";

struct Options {
    std::vector<int> only;  // the pictures to write; empty for everything
    const char* out = nullptr;
    const char* previews = nullptr;
};

// A picture number: decimal digits only, no sign, no trailing text.
std::optional<int> pictureNumber(const char* text)
{
    if (*text == '\0' || std::strlen(text) > 6) return std::nullopt;
    int number = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        number = number * 10 + (*c - '0');
    }
    return number;
}

std::optional<Options> parseArguments(int argc, char** argv)
{
    Options options;
    std::vector<const char*> folders;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0) {
            const std::optional<int> number = i + 1 < argc ? pictureNumber(argv[i + 1]) : std::nullopt;
            if (!number) {
                std::fprintf(stderr, "--only needs a picture number\n");
                return std::nullopt;
            }
            options.only.push_back(*number);
            ++i;
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return std::nullopt;
        } else {
            folders.push_back(argv[i]);
        }
    }
    if (folders.empty() || folders.size() > 2) return std::nullopt;
    options.out = folders[0];
    if (folders.size() == 2) options.previews = folders[1];
    return options;
}

PictureList allPictures()
{
    PictureList all;
    for (PictureList group : {boardPictures(), piecePictures(), toolbarPictures(), popupPictures(),
                              scrollbarPictures(), iconPictures()})
        for (Picture& picture : group) all.push_back(std::move(picture));
    return all;
}

bool writePicture(const QDir& dir, const Picture& picture)
{
    const QString path = dir.filePath(QString::number(picture.number) + ".png");
    if (picture.image.save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// True if every number `only` names is a picture; else says which is not, and what the numbers are.
bool allKnown(const PictureList& pictures, const std::vector<int>& only)
{
    for (const int number : only) {
        const bool known = std::any_of(pictures.begin(), pictures.end(),
                                       [number](const Picture& picture) { return picture.number == number; });
        if (!known) {
            std::fprintf(stderr, "there is no picture %d; the pictures are", number);
            for (const Picture& picture : pictures) std::fprintf(stderr, " %d", picture.number);
            std::fprintf(stderr, "\n");
            return false;
        }
    }
    return true;
}

// Writes the pictures `only` names, or all of them when it is empty.
bool writePictures(const QDir& dir, const PictureList& pictures, const std::vector<int>& only)
{
    for (const Picture& picture : pictures) {
        const bool wanted = only.empty() || std::find(only.begin(), only.end(), picture.number) != only.end();
        if (wanted && !writePicture(dir, picture)) return false;
    }
    return true;
}

bool writeSoundsAndIcons(const QDir& out)
{
    if (!writeWave(out.filePath("sounds/158.wav"), moveSound()) ||
        !writeWave(out.filePath("Win.wav"), winSound())) {
        std::fprintf(stderr, "cannot write the sounds under %s\n", qPrintable(out.path()));
        return false;
    }
    return writeAppIcons(out.filePath("icons"));
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    const PictureList all = allPictures();
    if (!allKnown(all, options->only)) return 2;
    const QDir out(QString::fromLocal8Bit(options->out));
    if (!out.mkpath("pictures") || (options->only.empty() && !out.mkpath("sounds"))) {
        std::fprintf(stderr, "cannot create the folders under %s\n", options->out);
        return 1;
    }
    const QDir pictures(out.filePath("pictures"));
    if (!writePictures(pictures, all, options->only)) return 1;
    if (options->only.empty() && !writeSoundsAndIcons(out)) return 1;
    if (options->previews) {
        const QDir previews(QString::fromLocal8Bit(options->previews));
        if (!previews.mkpath(".") || !writePreviews(pictures, previews)) {
            std::fprintf(stderr, "cannot write the previews under %s\n", options->previews);
            return 1;
        }
    }
    return 0;
}
