#include "platform/combo_look.h"

#include <QComboBox>
#include <QString>

#include "platform/combo_box.h"
#include "platform/popup_owner.h"

namespace platform {

namespace {

QString cssColor(Color c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red).arg(c.green).arg(c.blue);
}

}  // namespace

void setComboLook(ComboBox& box, const ComboLook& look)
{
    auto* combo = qobject_cast<QComboBox*>(box.widget());
    if (!combo) return;

    // A flat face with a frame; the arrow is drawn as a small triangle of
    // borders, since a style sheet that styles the arrow's field drops the
    // style's own arrow.
    const QString face = cssColor(look.face);
    const QString text = cssColor(look.text);
    const QString frame = cssColor(look.frame);
    combo->setStyleSheet(
        QStringLiteral(
            "QComboBox { background: %1; color: %2; border: 1px solid %3; padding: 0px 2px 0px 4px; }"
            // The arrow in the text colour on the face, so it reads wherever the text does.
            "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right;"
            " width: 16px; border-left: 1px solid %3; background: %1; }"
            "QComboBox::down-arrow { width: 0px; height: 0px; border-left: 4px solid %1;"
            " border-right: 4px solid %1; border-top: 5px solid %2; }")
            .arg(face, text, frame));
    // The dropped list is a window of the screen, not a child of the box: it takes its look from here.
    combo->setProperty(
        kDropListStyleProperty,
        QStringLiteral("QListWidget { background: %1; color: %2; border: 1px solid %3; outline: 0px; }"
                       "QListWidget::item:selected { background: %4; color: %5; }"
                       // A list longer than its window scrolls with a bar in the same colours.
                       "QScrollBar:vertical { background: %1; width: 12px; margin: 12px 0px 12px 0px;"
                       " border-left: 1px solid %3; }"
                       "QScrollBar::handle:vertical { background: %3; min-height: 8px; margin: 1px; }"
                       "QScrollBar::add-line:vertical { background: %3; height: 12px;"
                       " subcontrol-position: bottom; subcontrol-origin: margin; }"
                       "QScrollBar::sub-line:vertical { background: %3; height: 12px;"
                       " subcontrol-position: top; subcontrol-origin: margin; }"
                       "QScrollBar::up-arrow:vertical { width: 0px; height: 0px; border-left: 3px solid %3;"
                       " border-right: 3px solid %3; border-bottom: 4px solid %1; }"
                       "QScrollBar::down-arrow:vertical { width: 0px; height: 0px; border-left: 3px solid %3;"
                       " border-right: 3px solid %3; border-top: 4px solid %1; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(face, text, frame, cssColor(look.highlight), cssColor(look.highlightText)));
}

}  // namespace platform
