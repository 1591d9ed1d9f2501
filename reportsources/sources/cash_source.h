#pragma once
// What the two cash sources share (TVK:PrintKas, the documents of one cash operation, and
// TVK:Kassa, reports over the cash operations): their files, the operations of KAS, the record
// copies, and the look-ups of the receiver into CLI and the payer into ACLI after every record
// read and every record restored; a party of 9 or below is the firm (its data, and Console
// "Консоль " with the party in two digits: the payer's when both are the firm, the last one's
// when neither is).

#include <memory>

#include "core/data/records/clients.h"
#include "platform/text/fixed_string.h"
#include "platform/view/view.h"
#include "reportsources/frame/source_frame.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

struct CashVariables {
    rt::Long CurrentRec = 0;
    rt::String<40> Console;
    rt::Long Filter = 0;
    rt::String<40> Type_Doc;
    rt::Long Start_Date = 0;
    rt::Long End_Date = 0;
    Signers signers;
};

// "Консоль 03" for the party 3.
std::string consoleText(rt::Long party);

class CashSource : public SourceFrame {
public:
    const CashVariables& variables() const { return vars_; }

protected:
    CashSource(std::string_view kind, SourceFace face);

    std::vector<core::RecordFile> files() override;
    std::vector<core::RecordFile> fedFiles() override;
    rt::FileBase& countedFile() override;
    void bindNames(NameBinder& binder) override;
    void buildWalk(std::unique_ptr<RecordWalk>& walk) override;
    void lookUps() override;
    bool lookUpsOnRestore() const override { return true; }
    void saveVariables() override { copies_.save(vars_); }
    void restoreVariables(bool current) override { copies_.restore(vars_, current); }

    // The files of the dictionary: KAS, then CLI and ACLI under "@Others".
    DictionaryShape cashShape(std::string_view kind) const;

    CashVariables vars_;

private:
    void party(rt::FileRef<core::Client>& file, rt::Long id);

    VariableCopies<CashVariables> copies_;
    std::unique_ptr<rt::View> operations_;
};

}  // namespace reportsources
