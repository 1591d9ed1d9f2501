#pragma once
// The temporary file of one card window: a fresh name in the folder of the reports' temporary
// files (TempDir, or the user's temporary folder when TempDir is not a usable folder), eight
// digits and ".tmp", taken by an exclusive create so that two windows never share a file. A
// companion "<name>.owner" stays locked while the window lives; the first card of a process
// sweeps the files whose owner lock is free (left by a process that died). The file and its
// companion are removed when the window is done with them.

#include <functional>
#include <string>
#include <string_view>

namespace printing::cards {

class TempCardFile {
public:
    // tempDir: the folder in the program's form; random: the number tried first, then
    // the next ones on a collision (tests give their own).
    explicit TempCardFile(std::string_view tempDir, std::function<long()> random = {});
    ~TempCardFile();
    TempCardFile(const TempCardFile&) = delete;
    TempCardFile& operator=(const TempCardFile&) = delete;

    bool made() const { return !path_.empty(); }
    const std::string& name() const { return name_; }  // the program's form (cp1251, "\")
    const std::string& path() const { return path_; }  // the file system's

    // The folder the files go into for this TempDir.
    static std::string folderFor(std::string_view tempDir);
    // Removes the card files of the folder whose owner is gone; the number removed.
    static int sweep(const std::string& folder);

private:
    std::string name_, path_;
    int ownerFd_ = -1;
};

}  // namespace printing::cards
