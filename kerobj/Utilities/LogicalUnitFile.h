// A file opened as a kernel logical unit by the driving package's registry of
// units, held for as long as the object lives.
#pragma once
#include <filesystem>
#include <string>

// Kinds of file and of access, handed unchanged to the registry.
enum FileType { Ascii = 0, Binary = 1 };
enum FileAccess { New = 0, Append = 1, Old = 2 };

class LogicalUnitFile {
  private:
    std::filesystem::path _fileName;
    bool _isUsed = false;
    int _logicalUnit = 0;

  public:
    LogicalUnitFile() = default;
    LogicalUnitFile(const std::filesystem::path& path, FileType type, FileAccess access) {
        openFile(path, type, access);
    }
    ~LogicalUnitFile() { release(); }
    LogicalUnitFile(const LogicalUnitFile&) = delete;
    LogicalUnitFile& operator=(const LogicalUnitFile&) = delete;

    // Releases the unit held, if any, then opens the file.
    void openFile(const std::filesystem::path& path, FileType type, FileAccess access);
    int getLogicalUnit() const { return _logicalUnit; }
    bool isUsable() const { return _isUsed; }
    const std::filesystem::path& getFileName() const { return _fileName; }

  private:
    void release();
};
