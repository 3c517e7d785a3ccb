#pragma once

#include <cstdint>
#include <functional>

#include <QString>

namespace platform {

// Called for every folder the walk finds: `parent` is what the call for the folder holding it
// answered (the walk's `top` for the folders directly in the starting folder). Answering null skips
// the folder's own contents.
using FolderVisitor = std::function<void*(void* parent, const QString& name)>;

// Walks every folder below the device folder `devicePath`, depth first, each folder's sub-folders in
// name order (without regard to case, as listDeviceFolder gives them). Links are never followed, a
// folder reached a second time (a bind mount, say) is not entered again, and a folder that cannot be
// read contributes nothing, so the walk always ends inside the device root. Names a device path
// could not carry ("\", ":*?\"<>|") are left out. Answers the number of folders visited.
int walkDeviceFolders(const QString& devicePath, void* top, const FolderVisitor& visit);

}  // namespace platform
