#include "filebrowser/file_list.h"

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

void fillFileList(platform::ListView& list, const QString& folderPath, const QString& pattern,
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
    for (const platform::DeviceEntry& entry : platform::listDeviceFolder(folderPath, pattern)) {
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
