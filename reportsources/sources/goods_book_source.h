#pragma once
// TVK:PriceList: reports over the goods book, price lists above all. Every goods record goes
// to the report with its type, Filter, No and Price (price_list_rule.h) for the choices of the
// parameter window Select:PriceList (shown before every print; closing it without
// "Продолжить" ends the report). It always previews.

#include <memory>

#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"
#include "platform/view/view.h"
#include "reportsources/frame/source_frame.h"
#include "reportsources/sources/price_list_rule.h"

namespace reportsources {

struct GoodsBookVariables {
    PriceListValues values;
    rt::Long Price_Name = 0;
    rt::Long NoQLT = 9;
    rt::Array1<rt::String<40>, 9> Qlt_Name;
};

class GoodsBookSource : public SourceFrame {
public:
    explicit GoodsBookSource(SourceFace face);

    const GoodsBookVariables& variables() const { return vars_; }
    PriceListChoices choices;  // the run's

protected:
    std::vector<core::RecordFile> files() override;
    std::vector<core::RecordFile> fedFiles() override;
    rt::FileBase& countedFile() override;
    DictionaryShape dictionaryShape() override;
    void bindNames(NameBinder& binder) override;
    void buildWalk(std::unique_ptr<RecordWalk>& walk) override;
    bool prepare(bool design) override;
    void onRecord() override;
    bool previewFlag() const override { return true; }
    bool exportsToWord() const override { return false; }
    void saveVariables() override { copies_.save(vars_); }
    void restoreVariables(bool current) override { copies_.restore(vars_, current); }

    // The parameter window; false when it was left without "Продолжить".
    virtual bool askChoices();

private:
    GoodsBookVariables vars_;
    VariableCopies<GoodsBookVariables> copies_;
    std::unique_ptr<rt::View> goods_;
};

void TVK_PriceList();

}  // namespace reportsources
