// Files opened as kernel logical units.
#include "Utilities/LogicalUnitFile.h"

#include "unit_files.h"

void LogicalUnitFile::openFile(const std::filesystem::path& path, FileType type, FileAccess access) {
    release();
    _fileName = path;
    _isUsed = true;
    _logicalUnit = openLogicalUnitFile(path.c_str(), static_cast<int>(type), static_cast<int>(access));
}

void LogicalUnitFile::release() {
    if (!_isUsed) return;
    releaseLogicalUnitFile(_logicalUnit);
    _isUsed = false;
}
