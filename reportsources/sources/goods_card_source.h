#pragma once
// TVK:STV:Make: reports over the lines of one tab of a goods card (_S, filled by
// Make:STV:Card), each joined to its waybill header (HN) and its critical operation (OOP);
// Vib names the tab and STV_Name the goods, as the card window set them for this print.

#include <memory>

#include "platform/view/view.h"
#include "reportsources/sources/card_source.h"

namespace reportsources {

struct GoodsCardVariables {
    CardVariables card;
    rt::String<40> Vib;
    rt::String<40> STV_Name;
};

class GoodsCardSource : public CardSource {
public:
    explicit GoodsCardSource(SourceFace face);

protected:
    std::vector<core::RecordFile> files() override;
    std::vector<core::RecordFile> fedFiles() override;
    rt::FileBase& countedFile() override;
    DictionaryShape dictionaryShape() override;
    void bindNames(NameBinder& binder) override;
    void buildWalk(std::unique_ptr<RecordWalk>& walk) override;
    void saveVariables() override;
    void restoreVariables(bool current) override;

private:
    rt::String<40> vib_, stvName_;
    VariableCopies<GoodsCardVariables> copies_;
    std::unique_ptr<rt::View> lines_;
};

void TVK_STV_Make();

}  // namespace reportsources
