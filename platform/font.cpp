#include "platform/font.h"

#include <map>
#include <tuple>

#include <QFontMetrics>

namespace platform {

namespace {

constexpr int kDefaultCellHeight = 16;

QFont makeQFont(const QString& family, int pixelSize, const FontSpec& spec)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Device text is laid out glyph by glyph; kerning would move centred labels.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

int cellOf(const QFont& font)
{
    const QFontMetrics fm(font);
    return fm.ascent() + fm.descent();
}

// The largest pixel size whose cell fits the requested cell height.
int pixelSizeForCell(const QString& family, int cell, const FontSpec& spec)
{
    using Key = std::tuple<QString, int, int, bool>;
    static std::map<Key, int> cache;
    const Key key{family, cell, spec.weight, spec.italic};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    int best = 1;
    for (int size = cell; size >= 1; --size) {
        if (cellOf(makeQFont(family, size, spec)) <= cell) {
            best = size;
            break;
        }
    }
    cache[key] = best;
    return best;
}

}  // namespace

QString resolveFontFamily(const QString& face)
{
    QString f = face.trimmed();  // not const: returned by move
    if (f.isEmpty() || f.compare("System", Qt::CaseInsensitive) == 0 ||
        f.compare("Tahoma", Qt::CaseInsensitive) == 0 || f.compare("Arial", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (f.compare("Times New Roman", Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
    if (f.compare("Courier New", Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
    return f;
}

Font::Font() : Font(FontSpec{kDefaultCellHeight, 400, QStringLiteral("System")}) {}

Font::Font(const FontSpec& spec) : cell_(0)
{
    const QString family = resolveFontFamily(spec.face);
    const int height = spec.height == 0 ? kDefaultCellHeight : spec.height;
    if (height > 0) {
        font_ = makeQFont(family, pixelSizeForCell(family, height, spec), spec);
        cell_ = height;
    } else {
        font_ = makeQFont(family, -height, spec);
    }
}

TextMetrics Font::metrics() const
{
    const QFontMetrics fm(font_);
    TextMetrics m;
    m.descent = fm.descent();
    m.height = cell_ > 0 ? cell_ : fm.ascent() + fm.descent();
    // A cell that the font does not fill exactly gives its spare rows to the top.
    m.ascent = m.height - m.descent;
    m.averageCharWidth = fm.averageCharWidth();
    m.externalLeading = fm.leading();
    return m;
}

int Font::textWidth(const QString& text) const
{
    return QFontMetrics(font_).horizontalAdvance(text);
}

const Font& defaultFont()
{
    static const Font font;
    return font;
}

const Font& systemFont()
{
    static const Font font(FontSpec{kSystemFontCell, 400, QString::fromLatin1(kSystemFontFace)});
    return font;
}

}  // namespace platform
