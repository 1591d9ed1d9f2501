#pragma once
// TVK:CheckND: reports over the waybill lines of a period. Its parameter window Select:CheckND
// comes before every print (closing it without "Начать" ends the report); the lines that fit
// the choices are copied into a temporary file of the run (an exclusive create in TempDir,
// a new name on a collision), which the report reads with the goods and their type, the
// header, both parties (the firm's data for a party below 10) and the payment type, each
// joined or looked-up record read once a run (rt::KeptRecords). The file
// is removed on every way out; a failure to build or to remove it is told and ends the
// report.

#include <memory>
#include <optional>

#include "core/data/records/report_lines.h"
#include "platform/text/array1.h"
#include "platform/text/fixed_string.h"
#include "platform/view/view.h"
#include "printing/cards/temp_card_file.h"
#include "reportsources/frame/source_frame.h"
#include "reportsources/sources/movement_rule.h"

namespace reportsources {

struct MovementVariables {
    rt::String<100> TCS;
    rt::Array1<rt::String<40>, 9> Qlt_Name;
    rt::Long Start_Date = 0, End_Date = 0, QLT = 0, UseTempT = 0, V_Nakl = 0, Type_Nakl = 0, UseCli = 0;
    rt::String<40> Price_Name;
    rt::Long CLI_ID = 0;
};

// " Наличные Безнал": the chosen payment kinds' names, each after a blank, cut to 100.
std::string payKindNames(rt::Long mask);

class GoodsMovementsSource : public SourceFrame {
public:
    explicit GoodsMovementsSource(SourceFace face);
    ~GoodsMovementsSource() override;

    MovementChoices choices;  // the run's
    const MovementVariables& variables() const { return vars_; }
    // The temporary file's name while the run has one.
    std::string temporaryName() const { return temp_ ? temp_->name() : std::string(); }

protected:
    std::vector<core::RecordFile> files() override;
    std::vector<core::RecordFile> fedFiles() override;
    rt::FileBase& countedFile() override { return lines_; }
    DictionaryShape dictionaryShape() override;
    void bindNames(NameBinder& binder) override;
    void buildWalk(std::unique_ptr<RecordWalk>& walk) override;
    bool prepare(bool design) override;
    void lookUps() override;
    void saveVariables() override { copies_.save(vars_); }
    void restoreVariables(bool current) override { copies_.restore(vars_, current); }
    bool afterFilesOpened() override;
    void cleanUp() override;
    bool exportsToWord() const override { return false; }

    virtual bool askChoices();

private:
    std::string path_;  // the temporary file's name in the program's form
    rt::FileDecl<core::ReportLine> decl_;
    rt::FileRef<core::ReportLine> lines_;
    std::optional<printing::cards::TempCardFile> temp_;
    FileTable linesTable_;
    MovementVariables vars_;
    VariableCopies<MovementVariables> copies_;
    std::unique_ptr<rt::View> view_;
    // The look-ups of the run, each record read once (made with the view).
    struct KeptLookUps;
    std::unique_ptr<KeptLookUps> kept_;
};

void TVK_CheckND();

}  // namespace reportsources
