#pragma once
// TVK:Cli:Make: reports over the lines of a client card (_T, filled by Make:Cli:Card), each
// line joined to its document: the cash operation paid by the client (KAS) or to it (AKAS),
// the receipt from it (HN) or the sale to it (AHN), the critical (OOP) or fictitious (AOOP)
// operation. A document that is gone leaves its file's fields blank and the line prints.

#include <memory>

#include "platform/view/view.h"
#include "reportsources/sources/card_source.h"

namespace reportsources {

class ClientCardSource : public CardSource {
public:
    explicit ClientCardSource(SourceFace face);

protected:
    std::vector<core::RecordFile> files() override;
    std::vector<core::RecordFile> fedFiles() override;
    rt::FileBase& countedFile() override;
    DictionaryShape dictionaryShape() override;
    void bindNames(NameBinder& binder) override;
    void buildWalk(std::unique_ptr<RecordWalk>& walk) override;
    void saveVariables() override { copies_.save(card_); }
    void restoreVariables(bool current) override { copies_.restore(card_, current); }

private:
    VariableCopies<CardVariables> copies_;
    std::unique_ptr<rt::View> lines_;
};

void TVK_Cli_Make();

}  // namespace reportsources
