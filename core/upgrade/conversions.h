#pragma once
// The conversions from an earlier layout of a data file to its current one.
//
// Every conversion reads the file at the source path (setConversionPaths) with its earlier
// layout, in stored order, and adds each record, copied field by field by name with the
// type conversions of the store (strings widened with spaces, text to numbers, missing
// fields blank), to a new file of the current layout at the target path, in one
// transaction. Particulars: the waybill lines' open quantity becomes a number (a decimal
// comma is read as a point; blank text gives 0); the version-1 waybill header's MEMO goes
// into its additional-information field; a version-1 archive record gets its header copy
// (BN:HN_DATA) built from the header fields and the MEMO it carries.

#include <functional>
#include <string>
#include <string_view>

namespace core {

class UpgradeProgress;

struct CopyOutcome {
    bool ok = false;
    long records = 0;        // records added to the target
    long failedRecord = 0;   // 1-based, in stored order; 0 when the failure concerns no record
    std::string reason;      // why, for the message (cp1251)
};

class Conversion {
public:
    virtual ~Conversion() = default;
    // Opens the source with this layout and closes it again: the open's result (0: the file
    // has this layout, 47: it has another).
    virtual int probe() const = 0;
    // Steps 8 to 11 up to the commit: source and target are closed on return, the target
    // file holds every record on success and is left for the caller to rename or remove.
    virtual CopyOutcome copy(UpgradeProgress& progress, long fromVersion, long toVersion,
                             std::string_view shownPath) const = 0;
    // Removes the target file (ignoring that it is missing).
    virtual void removeTarget() const = 0;
    // Renames the target over the source path; 0 or the error code.
    virtual int replaceSource() const = 0;
};

// The conversion of the file with this version-table label from version `from` to the
// current layout; nullptr when there is none.
const Conversion* findConversion(std::string_view label, int from);

// The paths (program form) of the file being converted and of the temporary target.
void setConversionPaths(std::string_view source, std::string_view target);

}  // namespace core
