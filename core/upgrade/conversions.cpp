/*
 * Converts a data file from an earlier record layout to the current one by copying it record by
 * record into a temporary file. A caller sets both paths with setConversionPaths, picks a
 * converter by label and version with findConversion and runs its copy; the temporary file is then
 * put in place with replaceSource or dropped with removeTarget. The file declarations share the
 * two path strings, so one conversion can be under way at a time. Fields are copied by name, and
 * two layouts need an extra adjusting step.
 */
#include "core/upgrade/conversions.h"

#include <algorithm>
#include <chrono>

#include "core/data/data_hooks.h"
#include "core/data/file_names.h"
#include "core/data/open_data_file.h"
#include "core/data/records.h"
#include "core/names/messages.h"
#include "core/upgrade/earlier_layouts.h"
#include "core/upgrade/upgrade_progress.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/store/transaction.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;

namespace {

std::string sourcePath;  // the file being converted
std::string targetPath;  // the temporary file beside it

constexpr auto kCopyTimeout = std::chrono::seconds(5);

std::string errorWithCode() { return std::string(rt::clip(rt::errorText())) + " (" + std::to_string(rt::errorCode()) + ")"; }

// Closes both files however the copy ends.
struct Closer {
    // The rollback comes before the closing, so that no transaction is left open on a file being
    // closed. After a commit, or after fail has rolled back, there is none left and only the
    // closing remains.
    rt::FileBase& a;
    rt::FileBase& b;
    ~Closer() {
        if (rt::store::inTransaction()) rt::store::rollback();
        a.close();
        b.close();
    }
};

// Fixes after the copy by name; may add to or take from the fields that did not fit.
template <class Old, class New>
using Adjust = void (*)(const Old& from, New& to, std::vector<std::string>& failed);

// One converter for a pair of layouts. The files are held by reference, so the methods can be
// const and still open, write and delete them; this lets the converters be constants in a table.
template <class Old, class New>
class LayoutConversion final : public Conversion {
public:
    LayoutConversion(rt::FileRef<Old>& source, rt::FileRef<New>& target, Adjust<Old, New> adjust = nullptr)
        : source_(source), target_(target), adjust_(adjust) {}

    // Tests whether the file opens with the earlier layout and returns the error code, 0 for
    // success. The file is closed again at once and the temporary file is not touched.
    int probe() const override {
        const int rc = source_.open(rt::FileBase::kReadWriteDenyNone);
        if (rc == 0) source_.close();
        return rc;
    }

    CopyOutcome copy(UpgradeProgress& progress, long fromVersion, long toVersion,
                     std::string_view shownPath) const override {
        CopyOutcome out;
        Closer closer{source_, target_};
        const std::string name(shownPath);
        OpenDataFile(source_);
        const long count = source_.records();
        target_.remove();  // what an interrupted conversion left
        if (target_.create() != 0) {
            showStandardMessage(Msg::CreateFailed, name);
            endProgram(0);
        }
        OpenDataFile(target_);
        // The whole copy is one transaction on the temporary file, so a failure at a late record
        // takes back the earlier ones too.
        if (rt::store::begin({&target_}, kCopyTimeout) != 0)
            endProgram(1, std::string(rt::clip(rt::errorText())) + " " + name);

        progress.open(fromVersion, toVersion, shownPath);
        source_.setStoredOrder();
        // n is the number of the record being handled, while out.records counts those already
        // added. If the third record fails, failedRecord is 3 and records is 2.
        for (long n = 1;; ++n) {
            const int rc = source_.next();
            // This code is the normal end of the file; any other error aborts the copy.
            if (rc == rt::err::RecordNotAvailable) break;
            if (rc != 0) return fail(out, n, errorWithCode());
            // Without this, fields that the earlier layout lacks could keep values from the
            // previous record.
            target_.clear();
            rt::CopyResult copied = rt::copyByName(source_.layout(), &source_.rec(), target_.layout(), &target_.rec());
            // Runs before the list of failed fields is tested, because it may settle a field that
            // the copy by name could not convert, or report a new one.
            if (adjust_) adjust_(source_.rec(), target_.rec(), copied.failed);
            if (!copied.failed.empty()) {
                std::string fields;
                for (const std::string& f : copied.failed) fields += (fields.empty() ? "" : ", ") + f;
                return fail(out, n, std::string("поле "_cp) + fields);
            }
            if (target_.add() != 0) return fail(out, n, errorWithCode());
            out.records = n;
            // Multiplies before dividing, in long long: 50 of 200 records give 5000 / 200 = 25.
            // The result is held at 100 in case more records are read than were counted, and a
            // count of 0 avoids the division.
            progress.set(count > 0 ? static_cast<int>(std::min<long long>(100, out.records * 100LL / count)) : 100);
        }
        // A failed commit concerns no single record, so it is reported with record number 0.
        if (rt::store::commit() != 0) return fail(out, 0, errorWithCode());
        source_.flush();
        target_.flush();
        out.ok = true;
        return out;
    }

    void removeTarget() const override {
        target_.close();
        target_.remove();
    }

    // The temporary file has to be closed before it takes the source's name. The caller gets the
    // result of the rename.
    int replaceSource() const override {
        target_.close();
        return target_.rename(sourcePath);
    }

private:
    // Takes back the records added so far and fills in the outcome. out.records keeps its count,
    // which then tells how far the copy came, not what is stored.
    static CopyOutcome& fail(CopyOutcome& out, long record, std::string reason) {
        rt::store::rollback();
        out.ok = false;
        out.failedRecord = record;
        out.reason = std::move(reason);
        return out;
    }

    rt::FileRef<Old>& source_;
    rt::FileRef<New>& target_;
    Adjust<Old, New> adjust_;
};

template <class T>
rt::FileDecl<T> sourceDecl(const rt::RecordDecl<T>& r) {
    // Stores the address of the path, not its text, so the declarations can be built at program
    // start and still follow a later setConversionPaths.
    return {.record = r, .path = &sourcePath, .owner = true, .password = &DBPassword, .enciphered = true};
}
template <class T>
rt::FileDecl<T> targetDecl(const rt::RecordDecl<T>& r) {
    return {.record = r, .path = &targetPath, .owner = true, .password = &DBPassword, .enciphered = true};
}

// The earlier layouts on the file being converted.
const rt::FileDecl<GoodsV1> goodsV1File = sourceDecl(goodsV1Record);
const rt::FileDecl<GoodsV2> goodsV2File = sourceDecl(goodsV2Record);
const rt::FileDecl<GoodsV3> goodsV3File = sourceDecl(goodsV3Record);
const rt::FileDecl<WaybillHeaderV1> waybillHeaderV1File = sourceDecl(waybillHeaderV1Record);
const rt::FileDecl<WaybillLineV1> waybillLineV1File = sourceDecl(waybillLineV1Record);
const rt::FileDecl<IdCounterV1> idCounterV1File = sourceDecl(idCounterV1Record);
const rt::FileDecl<ArchivedWaybillV1> archivedWaybillV1File = sourceDecl(archivedWaybillV1Record);
rt::FileRef<GoodsV1> stvV1{goodsV1File, "STV"};
rt::FileRef<GoodsV2> stvV2{goodsV2File, "STV"};
rt::FileRef<GoodsV3> stvV3{goodsV3File, "STV"};
rt::FileRef<WaybillHeaderV1> hnV1{waybillHeaderV1File, "HN"};
rt::FileRef<WaybillLineV1> ndV1{waybillLineV1File, "NData"};
rt::FileRef<IdCounterV1> idV1{idCounterV1File, "IDAUTO"};
rt::FileRef<ArchivedWaybillV1> bnV1{archivedWaybillV1File, "BN"};

// The current layouts on the temporary file.
const rt::FileDecl<Goods> goodsTarget = targetDecl(goodsRecord);
const rt::FileDecl<WaybillHeader> waybillHeaderTarget = targetDecl(waybillHeaderRecord);
const rt::FileDecl<WaybillLine> waybillLineTarget = targetDecl(waybillLineRecord);
const rt::FileDecl<IdCounter> idCounterTarget = targetDecl(idCounterRecord);
const rt::FileDecl<ArchivedWaybill> archivedWaybillTarget = targetDecl(archivedWaybillRecord);
rt::FileRef<Goods> stvTarget{goodsTarget, "STV"};
rt::FileRef<WaybillHeader> hnTarget{waybillHeaderTarget, "HN"};
rt::FileRef<WaybillLine> ndTarget{waybillLineTarget, "NData"};
rt::FileRef<IdCounter> idTarget{idCounterTarget, "IDAUTO"};
rt::FileRef<ArchivedWaybill> bnTarget{archivedWaybillTarget, "BN"};

// ND:OST as text: a number with a point or a comma; blank is 0.
void lineQuantity(const WaybillLineV1& from, WaybillLine& to, std::vector<std::string>& failed) {
    // The result of the copy by name is dropped for this field, since the text is parsed again
    // below with rules of its own.
    std::erase_if(failed, [](const std::string& f) { return f == "OST"; });
    std::string text(rt::clip(from.OST.view()));
    std::replace(text.begin(), text.end(), ',', '.');
    // Set first, so that blank text leaves 0 without counting as a failure.
    to.OST = 0;
    if (text.find_first_not_of(" \t") == std::string::npos) return;
    // "12,5" has become "12.5" here and is stored as 12.5. Text that is no number, or a number the
    // field cannot take, puts OST back on the list and so stops the conversion at this record.
    const auto v = rt::Decimal::parse(text);
    if (!v || !to.OST.tryAssign(*v)) failed.push_back("OST");
}

// BN:HN_DATA: the header record, built from the copy the old archive record carries, at
// offset 1 of a blank-filled BLOB of 1204 bytes.
void archiveHeader(const ArchivedWaybillV1& from, ArchivedWaybill& to, std::vector<std::string>& failed) {
    WaybillHeader header{};
    // A header field that does not fit is reported under the name of the BLOB. The BLOB is still
    // built, but copy rejects the record because the list is not empty.
    if (!rt::copyByName(archivedWaybillV1Record, &from, waybillHeaderRecord, &header).ok()) failed.push_back("HN_DATA");
    const std::string image = waybillHeaderRecord.image(&header);
    // The extra byte is the blank in front of the header. A header image longer than 1203 bytes
    // makes the BLOB grow instead of being cut: 1300 bytes would give 1301.
    std::string blob(std::max<std::size_t>(1204, image.size() + 1), ' ');
    blob.replace(1, image.size(), image);
    to.HN_DATA = blob;
}

const LayoutConversion<GoodsV1, Goods> stvFrom1{stvV1, stvTarget};
const LayoutConversion<GoodsV2, Goods> stvFrom2{stvV2, stvTarget};
const LayoutConversion<GoodsV3, Goods> stvFrom3{stvV3, stvTarget};
const LayoutConversion<WaybillHeaderV1, WaybillHeader> hnFrom1{hnV1, hnTarget};
const LayoutConversion<WaybillLineV1, WaybillLine> ndFrom1{ndV1, ndTarget, lineQuantity};
const LayoutConversion<IdCounterV1, IdCounter> idFrom1{idV1, idTarget};
const LayoutConversion<ArchivedWaybillV1, ArchivedWaybill> bnFrom1{bnV1, bnTarget, archiveHeader};

}  // namespace

// Label and version must both match exactly; otherwise the result is null, which the caller has to
// check. Each earlier version goes straight to the current layout, so a file at version 1 of ASTV
// needs one conversion, not three. The returned object is static and must not be deleted.
const Conversion* findConversion(std::string_view label, int from) {
    struct Entry {
        std::string_view label;
        int from;
        const Conversion* conversion;
    };
    static const Entry table[] = {
        {"ASTV", 1, &stvFrom1}, {"ASTV", 2, &stvFrom2}, {"ASTV", 3, &stvFrom3}, {"AHN", 1, &hnFrom1},
        {"NDATA", 1, &ndFrom1}, {"IDAUTO", 1, &idFrom1}, {"BN", 1, &bnFrom1},
    };
    for (const Entry& e : table)
        if (e.label == label && e.from == from) return e.conversion;
    return nullptr;
}

// Must be called before a converter is used, and not while a copy is running, since all
// declarations read these two strings. The texts are copied, so the caller's buffers need not
// outlive the call.
void setConversionPaths(std::string_view source, std::string_view target) {
    sourcePath = source;
    targetPath = target;
}

}  // namespace core
