#pragma once
// What the archive and restore lists share: the mark buttons, the run with its progress bar
// and status text, and the names of a waybill's parties. A list derived from it lays out its
// own list box and tabs, then calls runControls().

#include "admin/engine/run_transaction.h"
#include "core/framework/list_template.h"
#include "platform/text/fixed_string.h"

#include <functional>
#include <string>
#include <string_view>

namespace admin {

class ArchiveWindow : public core::ListTemplate {
public:
    // Controls of both lists, for tests.
    static constexpr int kProgress = 1, kStatus = 2, kList = 3, kChange = 4, kMarkAll = 5, kClearAll = 6, kRun = 7;

    // The lock attempts of the runs (tests shorten them).
    static engine::LockAttempts& lockAttempts();

protected:
    template <class T>
    ArchiveWindow(std::string name, rt::FileRef<T>& file, std::vector<core::RecordFile> files)
        : ListTemplate(std::move(name), file, std::move(files)) {}

    // The list box with the mark icons; its mark column ("~BoxOn.Ico" while mark is `marked`,
    // else "~BoxOff.Ico", beside the value); the two party columns (names from CLI and ACLI).
    void archiveList(std::string_view format);
    void markColumn(const rt::Byte& mark, rt::Byte marked);
    void partyColumns(const rt::Long& from, const rt::Long& to);
    // The mark buttons and the run button (with its text), the progress bar and the status.
    void runControls(rt::Window& w, std::string_view runText);
    void setup() override;

private:
    virtual core::posting::Result mark(bool on) = 0;
    virtual core::posting::Result pass(const engine::RunHooks& hooks) = 0;
    // The status text shown while the run saves.
    virtual std::string_view savingText() const = 0;

    void markAll(bool on);
    void startRun();

    rt::String<60> status_;
};

}  // namespace admin
