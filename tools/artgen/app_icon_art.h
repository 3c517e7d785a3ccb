#pragma once

#include <QImage>
#include <vector>

// The desktop's icon for the game, in every size a desktop theme looks for.
struct AppIcon {
    int size;
    QImage image;
};

// The lacquer plate and gold frame of the logo, squared, with a gold-ringed piece bearing the logo's
// initial: one picture per size from 16 to 256 pixels, ARGB with a transparent surround.
std::vector<AppIcon> appIcons();

// Writes iconFolder/torvex-<size>.png for every size; false when a file cannot be written.
bool writeAppIcons(const QString& iconFolder);
