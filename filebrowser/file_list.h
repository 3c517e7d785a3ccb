// The browser's file list: one row per matching file of a folder, with its
// name and icon, its size text and its date.
#pragma once

#include <QString>
#include <QStringList>

#include "filebrowser/date_formatter.h"
#include "platform/list_view.h"

namespace torvex {

enum FileListColumn : int { NameColumn = 0, SizeColumn = 1, DateColumn = 2 };

// Adds the three columns: "Name", "Size" and "Date". The list shows no
// header, but each row carries the three texts.
void addFileListColumns(platform::ListView& list);

// Replaces the rows with the files of the device folder `folderPath`
// (ending with "\") whose names match any of `patterns`, in one order by
// name (as the device lists a folder); folders are left out. The date is
// the file's last access in local time, rendered with `datePicture`. A
// folder that cannot be read leaves the list empty.
void fillFileList(platform::ListView& list, const QString& folderPath, const QStringList& patterns,
                  const DateLocale& locale, const QString& datePicture);

}  // namespace torvex
