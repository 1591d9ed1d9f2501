#pragma once
// What the two waybill sources share (TVK:PrintNakl, the documents of one waybill, and
// TVK:Nakl, reports over many waybills): their files, the lines of each waybill with their
// goods, the record copies, the variables and the look-ups of the parties and the payment
// type after every record read and every record restored.
//
// Variables: CurrentRec (the waybill to print), Номер_строки (the records read so far in the
// run, running on across waybills), H_склад (the warehouse of the party of 9 or below; the
// recipient's when both are), TypePay (STP:Data of the payment type, blank without one), and
// the run's copies of Руководитель, Глбухгалтер and Copy_Str taken when the source starts.

#include <memory>

#include "core/data/records/clients.h"
#include "platform/text/fixed_string.h"
#include "platform/view/view.h"
#include "reportsources/frame/source_frame.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

struct WaybillVariables {
    rt::Long CurrentRec = 0;
    rt::Long Номер_строки = 0;
    rt::String<40> H_склад;
    rt::String<40> TypePay;
    Signers signers;
    rt::String<5> Copy_Str;
};

class WaybillSource : public SourceFrame {
public:
    const WaybillVariables& variables() const { return vars_; }

protected:
    WaybillSource(std::string_view kind, SourceFace face);

    std::vector<core::RecordFile> files() override;
    std::vector<core::RecordFile> fedFiles() override;
    rt::FileBase& countedFile() override;
    void bindNames(NameBinder& binder) override;
    void buildWalk(std::unique_ptr<RecordWalk>& walk) override;
    void onRecord() override { ++vars_.Номер_строки; }
    void lookUps() override;
    bool lookUpsOnRestore() const override { return true; }
    void saveVariables() override { copies_.save(vars_); }
    void restoreVariables(bool current) override { copies_.restore(vars_, current); }

    // The headers' view with the source's joins.
    virtual void joinHeaders(rt::View& headers) { (void)headers; }
    // The data rows of the dictionary without the functions.
    static std::vector<DictionaryName> dataNames();

    WaybillVariables vars_;

private:
    void party(rt::FileRef<core::Client>& file, rt::Long id);

    VariableCopies<WaybillVariables> copies_;
    std::unique_ptr<rt::View> headers_, lines_;
};

}  // namespace reportsources
