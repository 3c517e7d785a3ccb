#pragma once

#include <QFont>
#include <QString>

namespace platform {

// What a font is asked for. A positive height is the character cell (ascent plus descent) in pixels,
// a negative one the em size; 0 picks the default size. "Times New Roman" resolves to Liberation Serif,
// "Tahoma" and "System" to Liberation Sans.
struct FontSpec {
    int height = 0;
    int weight = 400;  // 400 normal, 700 bold
    QString face;
    bool italic = false;
    bool underline = false;
};

struct TextMetrics {
    int height = 0;  // ascent + descent: the character cell
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    int externalLeading = 0;
};

class Font {
public:
    Font();  // the screen's default font
    explicit Font(const FontSpec& spec);

    const QFont& qfont() const { return font_; }
    TextMetrics metrics() const;
    int textWidth(const QString& text) const;

private:
    QFont font_;
    int cell_ = 0;  // the cell asked for, 0 when sized by em
};

// The desktop family that stands for a device face name.
QString resolveFontFamily(const QString& face);

// The default font of every drawing context (cell 16, Liberation Sans).
const Font& defaultFont();

// The system's small font of the system-look controls (file list, folder tree, edit box, buttons,
// drop-down lists, question box): a narrow sans face with a cell of kSystemFontCell device pixels,
// so that a file's name, size and date fit the file list's columns. Like every other size it is
// in device pixels and grows with the zoom.
inline constexpr int kSystemFontCell = 11;
inline constexpr const char* kSystemFontFace = "Liberation Sans Narrow";
const Font& systemFont();

}  // namespace platform
