#pragma once

#include <QString>

#include "platform/control.h"

class QComboBox;

namespace platform {

// A drop-down list: the closed box is 20 pixels tall whatever the template says.
// NotifySelectionChanged when the user picks an entry (not when the program selects one).
class ComboBox : public Control {
public:
    // droppedHeight: the whole height, closed box and list, when the list is down (the template's
    // height); 0 for a list of five rows.
    explicit ComboBox(int droppedHeight = 0);
    static constexpr int kClosedHeight = 20;

    int addString(const QString& text);  // answers the new entry's index
    void clear();
    int count() const;
    QString text(int index) const;
    // -1 selects nothing.
    void setCurrentSelection(int index);
    int currentSelection() const;  // -1 when nothing is selected
    // Picks an entry as the user would (with the notification).
    void pick(int index);
    // The list drops down below the box (above it near the screen's bottom) inside the screen.
    bool isDroppedDown() const;

protected:
    QWidget* makeWidget(QWidget* parent) override;

private:
    QComboBox* box() const;
    int droppedHeight_;
};

}  // namespace platform
