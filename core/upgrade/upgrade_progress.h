#pragma once
// The progress window of a conversion: "Обновление файла базы данных с версии:" with the old
// version, "на версию:" with the new one, the file's path in lower case and a bar from 0 to
// 100. It is shown from open() until close() or the object's end.

#include <memory>
#include <string_view>

namespace rt {
class Window;
}

namespace core {

class UpgradeProgress {
public:
    UpgradeProgress();
    ~UpgradeProgress();
    UpgradeProgress(const UpgradeProgress&) = delete;
    UpgradeProgress& operator=(const UpgradeProgress&) = delete;

    void open(long fromVersion, long toVersion, std::string_view path);
    void set(int percent);
    void close();
    bool shown() const { return window_ != nullptr; }

    // Control numbers, for tests.
    static constexpr int kFromVersion = 2, kToVersion = 4, kPath = 5, kBar = 6;

private:
    std::unique_ptr<rt::Window> window_;
};

// The hourglass on the calling thread's top window while the object lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    int windowId_ = 0;
    bool before_ = false;
};

}  // namespace core
