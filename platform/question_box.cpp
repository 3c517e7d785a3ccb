#include "platform/question_box.h"

#include <algorithm>

#include <QFontMetrics>

#include "platform/dialog.h"
#include "platform/draw_context.h"
#include "platform/push_button.h"
#include "platform/screen.h"

namespace platform {

namespace {

constexpr int kBoxWidth = 200;
constexpr int kCaptionHeight = 20;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 22;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;

constexpr Color kCaptionColor = rgb(0, 0, 128);
constexpr Color kFaceColor = rgb(255, 255, 255);
constexpr Color kEdgeColor = rgb(0, 0, 0);

const Font& captionFont()
{
    static const Font font(FontSpec{kSystemFontCell, 700, QString::fromLatin1(kSystemFontFace)});
    return font;
}

const Font& bodyFont()
{
    return systemFont();
}

int textHeight(const QString& text, int width)
{
    const QFontMetrics fm(bodyFont().qfont());
    return fm.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, text).height();
}

}  // namespace

int askOkCancel(Window* owner, const QString& text, const QString& caption)
{
    const int textWidth = kBoxWidth - 2 * kMargin;
    const int bodyHeight = std::max(textHeight(text, textWidth), bodyFont().metrics().height);
    const int height = kCaptionHeight + kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
    const Rect textRect = Rect::fromSize(kMargin, kCaptionHeight + kMargin, textWidth, bodyHeight);
    const int buttonTop = height - kMargin - kButtonHeight;

    PushButton ok(QStringLiteral("OK"));
    PushButton cancel(QStringLiteral("Cancel"));
    ok.setControlId(kOkId);
    cancel.setControlId(kCancelId);

    Dialog box([&](Window& w, const Message& m) -> std::intptr_t {
        switch (m.id) {
            case MsgInitDialog: {
                w.move(Rect::fromSize((kScreenWidth - kBoxWidth) / 2, (kScreenHeight - height) / 2, kBoxWidth,
                                      height));
                const int gap = (kBoxWidth - 2 * kButtonWidth) / 3;
                ok.create(&w, Rect::fromSize(gap, buttonTop, kButtonWidth, kButtonHeight));
                cancel.create(&w,
                              Rect::fromSize(2 * gap + kButtonWidth, buttonTop, kButtonWidth, kButtonHeight));
                w.setFocus();
                return 0;
            }
            case MsgPaint: {
                DrawContext& dc = *m.paint;
                const Rect all = w.clientRect();
                dc.fillSolid(all, kEdgeColor);
                dc.fillSolid({1, 1, all.right - 1, all.bottom - 1}, kFaceColor);
                dc.fillSolid({1, 1, all.right - 1, kCaptionHeight}, kCaptionColor);
                dc.setBackgroundMode(BackgroundMode::Transparent);
                const Font* old = dc.selectFont(&captionFont());
                dc.setTextColor(rgb(255, 255, 255));
                dc.drawText(caption, {kMargin / 2, 2, all.right - kMargin / 2, kCaptionHeight},
                            TextLeft | TextSingleLine);
                dc.selectFont(&bodyFont());
                dc.setTextColor(rgb(0, 0, 0));
                dc.painter().setFont(bodyFont().qfont());
                dc.painter().setPen(QColor(0, 0, 0));
                dc.painter().drawText(textRect.toQRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                      text);
                dc.selectFont(old);
                return 0;
            }
            case MsgCommand:
                if (commandNotification(m) == NotifyClicked &&
                    (commandId(m) == kOkId || commandId(m) == kCancelId))
                    endDialog(w, commandId(m) == kOkId ? kAnswerOk : kAnswerCancel);
                return 0;
            case MsgKeyDown:
                if (m.wParam == Qt::Key_Return || m.wParam == Qt::Key_Enter)
                    endDialog(w, kAnswerOk);
                else if (m.wParam == Qt::Key_Escape)
                    endDialog(w, kAnswerCancel);
                return 0;
            default:
                return w.defaultHandling(m);
        }
    });
    const int answer = box.run(DialogTemplate{}, owner);
    // The program quitting, or anything else that takes the box away, counts as Cancel.
    return answer == kAnswerOk ? kAnswerOk : kAnswerCancel;
}

}  // namespace platform
