#include "filebrowser/file_list.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "filebrowser/size_text.h"
#include "filebrowser/system_date_locale.h"
#include "platform/device_files.h"
#include "platform/file_icons.h"
#include "platform/wait_cursor.h"

namespace torvex {

void addFileListColumns(platform::ListView& list)
{
    list.insertColumn(NameColumn, QStringLiteral("Name"), 100, platform::ColumnAlign::Left);
    list.insertColumn(SizeColumn, QStringLiteral("Size"), 50, platform::ColumnAlign::Right);
    list.insertColumn(DateColumn, QStringLiteral("Date"), 60, platform::ColumnAlign::Left);
}

namespace {

// The files of the folder matching any of the patterns, in the order the
// device lists one pattern's: by name without regard to case, then by the
// exact name. A name matches one pattern at most when each pattern is an
// extension of its own.
std::vector<platform::DeviceEntry> matchingEntries(const QString& folderPath, const QStringList& patterns)
{
    std::vector<platform::DeviceEntry> entries;
    for (const QString& pattern : patterns) {
        std::vector<platform::DeviceEntry> matched = platform::listDeviceFolder(folderPath, pattern);
        entries.insert(entries.end(), std::make_move_iterator(matched.begin()),
                       std::make_move_iterator(matched.end()));
    }
    if (patterns.size() > 1) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const platform::DeviceEntry& a, const platform::DeviceEntry& b) {
                             const int c = a.name.compare(b.name, Qt::CaseInsensitive);
                             return c != 0 ? c < 0 : a.name < b.name;
                         });
    }
    return entries;
}

}  // namespace

void fillFileList(platform::ListView& list, const QString& folderPath, const QStringList& patterns,
                  const DateLocale& locale, const QString& datePicture)
{
    const platform::WaitCursor waiting;
    list.deleteAllItems();
    const std::u16string picture = toU16(datePicture);
    // One formatter for the whole fill: a time it cannot take shows the date
    // of the row before.
    CDateFormatter formatter(locale);
    list.setRedraw(false);
    int row = 0;
    for (const platform::DeviceEntry& entry : matchingEntries(folderPath, patterns)) {
        // A name holding "\" could not be opened by its device path.
        if (entry.isFolder || entry.name.contains(QLatin1Char('\\'))) continue;
        const int inserted = list.insertItem(row, entry.name, platform::systemSmallIconIndex(entry.name));
        if (inserted >= 0) {
            list.setItemText(inserted, SizeColumn, fromU16(sizeText(static_cast<std::uint64_t>(entry.size))));
            formatter.setValue(localDateValueOf(entry.lastAccess));
            list.setItemText(inserted, DateColumn, fromU16(formatter.format(picture)));
        }
        ++row;
    }
    list.setRedraw(true);
}

}  // namespace torvex
