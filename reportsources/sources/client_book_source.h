#pragma once
// TVK:Cli: reports over the whole client book, with the names of the director and the chief
// accountant (the run's copies) for signatures. No preparation and no look-ups.

#include <memory>

#include "platform/text/fixed_string.h"
#include "platform/view/view.h"
#include "reportsources/frame/source_frame.h"
#include "reportsources/sources/shared_names.h"

namespace reportsources {

struct SignerVariables {
    Signers signers;
};

class ClientBookSource : public SourceFrame {
public:
    explicit ClientBookSource(SourceFace face);

protected:
    std::vector<core::RecordFile> files() override;
    std::vector<core::RecordFile> fedFiles() override;
    rt::FileBase& countedFile() override;
    DictionaryShape dictionaryShape() override;
    void bindNames(NameBinder& binder) override;
    void buildWalk(std::unique_ptr<RecordWalk>& walk) override;
    void saveVariables() override { copies_.save(vars_); }
    void restoreVariables(bool current) override { copies_.restore(vars_, current); }

private:
    SignerVariables vars_;
    VariableCopies<SignerVariables> copies_;
    std::unique_ptr<rt::View> clients_;
};

void TVK_Cli();

}  // namespace reportsources
