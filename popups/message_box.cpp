#include "popups/message_box.h"

#include <algorithm>
#include <map>

#include <QString>
#include <QStringList>

#include "app/board_screen_globals.h"
#include "app/label_font.h"
#include "app/torvex_view.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "popups/popup_kit.h"

namespace torvex {

namespace {

platform::Rect closeButton;

// A message longer than the box's line widens the box to the screen less
// this margin on each side and wraps in it, one line below the other, with
// the "Close" button below the last; at most MostLines lines show.
constexpr int ScreenMargin = 8;
constexpr int TextMargin = 10;  // on each side of a wrapped line
constexpr int LineStep = 20;    // the text's line of the box
constexpr int MostLines = 8;

// The text in lines that fit the width: broken at spaces, a word too long
// for a line broken where it must be; the last line ends in "..." when
// more would follow.
QStringList wrappedLines(const QString& text, const platform::Font& font, int width)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& candidate) { return font.textWidth(candidate) <= width; };
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line = word;
        while (!fits(line) && line.size() > 1) {
            qsizetype cut = line.size() - 1;
            while (cut > 1 && !fits(line.left(cut))) --cut;
            lines << line.left(cut);
            line = line.mid(cut);
        }
    }
    if (!line.isEmpty()) lines << line;
    if (lines.size() > MostLines) {
        lines = lines.mid(0, MostLines);
        QString& last = lines.back();
        while (!last.isEmpty() && !fits(last + QStringLiteral("..."))) last.chop(1);
        last += QStringLiteral("...");
    }
    return lines;
}

// The lines of the text in a box of width w: the text itself when it fits
// the box's line, as every short message does.
QStringList linesIn(const QString& text, const platform::Font& font, int w)
{
    if (font.textWidth(text) <= w) return {text};
    return wrappedLines(text, font, w - 2 * TextMargin);
}

// Grows the box for a message that does not fit its line: as wide as the
// screen allows, and a line taller for each line more.
void fitToMessage(platform::Window& dialog)
{
    if (!theView) return;
    const QString text = QString::fromStdString(theView->messageText);
    const platform::Font font(labelFontSpec());
    const platform::Rect client = dialog.clientRect();
    if (font.textWidth(text) <= client.width()) return;
    const int w = std::max(client.width(), platform::kScreenWidth - 2 * ScreenMargin);
    const auto lines = static_cast<int>(linesIn(text, font, w).size());
    dialog.move(platform::Rect::fromSize(0, 0, w, client.height() + (lines - 1) * LineStep), false);
}

// The text of each open box. The box takes the view's message at its first
// paint and empties it there, and keeps its own copy so that a repaint of
// the whole box, when the desktop uncovers it, still shows the message.
std::map<const platform::Window*, QString> shownTexts;

const QString& textOf(const platform::Window& dialog)
{
    auto shown = shownTexts.find(&dialog);
    if (shown == shownTexts.end()) {
        QString text;
        if (theView) {
            text = QString::fromStdString(theView->messageText);
            theView->messageText.clear();
        }
        shown = shownTexts.emplace(&dialog, text).first;
    }
    return shown->second;
}

void paint(platform::Window& dialog, platform::DrawContext& dc)
{
    const platform::Rect client = dialog.clientRect();
    const int w = client.width();
    DrawPopupFrame(dc, client, true);

    // The text height is that of the context's font before the label font.
    const int textHeight = dc.textMetrics().height;
    LabelFont font(dc);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    setSkinCaptionColor(dc);

    const QStringList lines = linesIn(textOf(dialog), dc.currentFont(), w);
    for (int i = 0; i < lines.size(); ++i)
        dc.drawText(lines[i], {0, 20 + i * LineStep, w, 40 + i * LineStep}, platform::TextCenter);
    const int below = (static_cast<int>(lines.size()) - 1) * LineStep;

    closeButton.left = (w - ButtonWidth) / 2;
    closeButton.right = closeButton.left + ButtonWidth;
    closeButton.top = 45 + below;
    closeButton.bottom = 65 + below;
    drawButtonFace(dc, closeButton);
    dc.setTextColor(DarkBrown);
    drawButtonLabel(dc, QStringLiteral("Close"), closeButton, textHeight, 5);
}

}  // namespace

std::intptr_t MessageBoxProc(platform::Window& dialog, const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgInitDialog:
            fitToMessage(dialog);
            placePopup(dialog, PopupPlace::TwoList);
            break;
        case platform::MsgPaint:
            if (message.paint) paint(dialog, *message.paint);
            break;
        case platform::MsgDestroy:
            shownTexts.erase(&dialog);
            break;
        case platform::MsgStylusDown:
        case platform::MsgStylusUp:
            if (paintedButtonReleased(dialog, closeButton, message)) dialog.destroy();
            break;
        case platform::MsgKeyDown:
            // Escape is "Close".
            if (message.wParam == Qt::Key_Escape) dialog.destroy();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace torvex
