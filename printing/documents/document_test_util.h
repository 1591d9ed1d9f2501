/*
 * Sets up a complete set of records and globals for one waybill and turns documents into text that
 * tests can compare. SetUp fills the globals and adds the records, but no waybill lines: a test
 * adds those before generating. Both generators load waybill 7 into the HN buffer, start the
 * document, open a run on its layout, print the header and step through the lines, and then share
 * finish for the dump. Globals changed here outlive a test, so TearDown puts them back.
 */
#pragma once
// The printed documents' fixture: the data files in a temporary folder, the firm's
// requisites, a buyer, goods at VAT 20, 10 and 0 with certificates and packages, and a sale
// waybill (id 7, No 1234, 1 March 2026) with lines added by the test. A document is generated
// straight into its pages (no window), dumped as text and optionally written to PDF.

#include "core/data/records.h"
#include "core/params/parameter_globals.h"
#include "core/start_settings.h"
#include "platform/datetime/date.h"
#include "platform/report/golden_test_util.h"
#include "platform/report/print_sink.h"
#include "printing/documents/certificate_document.h"
#include "printing/documents/copy_mark.h"
#include "printing/documents/waybill_document.h"
#include "refbooks/refbooks_test_util.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace printing::testing {

using namespace rt::literals;
using core::CLI;
using core::HN;
using core::NData;
using core::STP;
using core::STV;
using rt::Decimal;
using rt::Long;

inline Decimal dec(const char* s) { return Decimal::parse(s).value(); }

class DocumentTest : public refbooks::testing::RefbooksTest {
protected:
    void SetUp() override {
        RefbooksTest::SetUp();
        // Every file must open with result 0 before records are added. The assertion leaves SetUp
        // at the first that does not and shows its label.
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&HN, &NData, &STV, &CLI, &STP}) {
            ASSERT_EQ(f->open(rt::FileBase::kReadWriteDenyNone, true), 0) << f->label();
            f->close();
        }
        core::FirmName = "ООО \"Квелт\""_cp;
        core::BankName = "АКБ \"Северный\" г. Москва"_cp;
        core::FirmAccount = "40702810400000001234"_cp;
        core::CorrAccount = "30101810400000000225"_cp;
        core::FirmINN = "7701234567"_cp;
        core::BankBIC = "044525225"_cp;
        core::FirmAddress = "Москва, ул. Складская, 5"_cp;
        core::FirmPhone = "123-45-67"_cp;
        core::FirmOKONH = "71100"_cp;
        core::FirmOKPO = "12345678"_cp;
        core::Руководитель = "Иванов И.И."_cp;
        core::Глбухгалтер = "Сидорова С.С."_cp;
        // Kept so that TearDown can restore this entry separately, after blanking the parameter
        // globals.
        savedName_ = core::Qlt_Name[1].clip();
        core::Qlt_Name[1] = "Склад 1"_cp;
        CopyFlag = 0;

        core::Parameter pay{};
        pay.ID = 2;
        pay.No = 7;
        pay.Data = "Оплата наличными"_cp;
        add(STP, pay);

        core::Client c{};
        c.ID = 100;
        c.Name = "ЗАО \"Покупатель\""_cp;
        c.Adress = "Тверь, пр. Мира, 12"_cp;
        c.Telephone = "55-66-77"_cp;
        c.B_Check = "40702810900000004321"_cp;
        c.B_Name = "ОАО \"Тверьбанк\""_cp;
        c.B_kcheck = "30101810100000000777"_cp;
        c.B_BIC = "042809777"_cp;
        c.INN = "6901234567"_cp;
        c.OKONH = "71200"_cp;
        c.OKPO = "87654321"_cp;
        add(CLI, c);

        // The goods differ on purpose: certificates dated after the waybill, on its very day and
        // not at all, and packages of 12, of 50 and none. A test that needs one of these cases
        // picks the goods by id.
        goods(1, "Чай черный байховый"_cp, 20, "5", "шт"_cp, "кор"_cp, "12", calendarDate(2027, 1, 1));
        goods(2, "Сахар-песок"_cp, 10, "0", "кг"_cp, "меш"_cp, "50", calendarDate(2026, 3, 1));
        goods(3, "Книга учета"_cp, 0, "5.5", "шт"_cp, ""_cp, "0", 0);

        // The ids tie the records together: To_ 100 is the client added above and Pay_Type 2 the
        // payment parameter. Changing one side alone breaks the link.
        core::WaybillHeader h{};
        h.ID = 7;
        h.No = 1234;
        h.Date_N = date_;
        h.Date = date_;
        h.From = 1;
        h.To_ = 100;
        h.Pay_Type = 2;
        h.From_Man = "Петров П.П."_cp;
        h.To_Man = "Кузнецов К.К."_cp;
        h.Visa_Man = "Смирнов С.С."_cp;
        h.Dov_No = "А-17"_cp;
        h.Dov_Date = calendarDate(2026, 2, 27);
        h.Dop_Data = "Оплата в течение 5 банковских дней, самовывоз"_cp;
        h.N_Ch = 56;
        h.D_Ch = date_;
        add(HN, h);
    }
    void TearDown() override {
        core::blankParameterGlobals();
        core::Qlt_Name[1] = savedName_;
        CopyFlag = 0;
        RefbooksTest::TearDown();
    }

    static Long calendarDate(int y, int m, int d) { return rt::calendarDate(y, m, d); }

    // Codes and certificate numbers are built from the id, so a dump shows which goods a row came
    // from: goods 2 has code 1002 and a certificate form number ending in 42.
    void goods(Long id, std::string_view name, rt::Byte nds, const char* nnal, std::string_view unit,
               std::string_view pack, const char* perPack, Long certificate) {
        core::Goods g{};
        g.ID = id;
        g.Name = name;
        g.OKDP = std::to_string(1000 + id);
        g.NDS = nds;
        g.NNal = dec(nnal);
        g.Ed_R = unit;
        g.Ed_O = pack;
        g.Kol_O = dec(perPack);
        g.NSert = std::string("РОСС"_cp) + std::to_string(id);
        g.DSert = certificate;
        g.NNSert = std::string("АЯ"_cp) + std::to_string(40 + id);
        g.OSert = "Тверской ЦСМ"_cp;
        add(STV, g);
    }
    // Without price_ both prices are equal. The line always belongs to waybill 7, the one that the
    // generators load.
    void line(Long id, Long goods, const char* kol, const char* price, const char* price_ = nullptr) {
        core::WaybillLine l{};
        l.ID = id;
        l.ID_HN = 7;
        l.ID_Tov = goods;
        l.Kol = dec(kol);
        l.Price = dec(price);
        l.Price_ = dec(price_ ? price_ : price);
        add(NData, l);
    }
    // Three lines, one of each goods.
    void threeLines() {
        // The second price is the first without the goods' NNal percentage: 120.00 / 1.05 = 114.29
        // here and 47.50 / 1.055 = 45.02 for goods 3. Goods 2 has 0 percent, so its prices are
        // equal.
        line(1, 1, "25", "120.00", "114.29");
        line(2, 2, "2.5", "33.00");
        line(3, 3, "3", "47.50", "45.02");
    }
    // The key field is set before get, which looks the record up by it. A failed assertion leaves
    // only this helper; the calling generator goes on, with the failure recorded.
    void loadWaybill() {
        core::FileUse use{HN};
        HN->ID = 7;
        ASSERT_EQ(HN.get("BY_ID"), 0);
    }

    // The pages of the form, as text; pdf: also written there.
    std::string generate(Form form, const std::string& pdf = {}) {
        loadWaybill();
        WaybillDocument d(form);
        // Refusals come back as short texts in place of a dump, so a test can tell which stage
        // stopped: the start, a line or the closing.
        if (!d.start()) return "not started";
        BuiltInRun run(d.layout());
        run.open();
        d.header(run);
        WaybillDocument::Step step;
        // The loop ends both at the last line and at a failure, hence the check of the last step
        // before closing.
        while ((step = d.line(run)) == WaybillDocument::Step::Printed) {}
        if (step == WaybillDocument::Step::Failed) return "failed";
        if (!d.closing(run)) return "too large";
        return finish(run, pdf);
    }
    // The current date is a parameter, so the result does not depend on the day on which the test
    // runs.
    std::string certificates(Long today, const std::string& pdf = {}) {
        loadWaybill();
        CertificateDocument d(today);
        d.start();
        BuiltInRun run(d.layout());
        run.open();
        d.header(run);
        CertificateDocument::Step step;
        // A skipped line is not the end of the list, so the loop must go on after it as after a
        // printed one.
        while ((step = d.line(run)) == CertificateDocument::Step::Printed ||
               step == CertificateDocument::Step::Skipped) {}
        return finish(run, pdf);
    }
    // The order matters: the page is ended first so that the dump includes the last one, and the
    // report is closed only after the dump and the PDF have read its pages.
    static std::string finish(BuiltInRun& run, const std::string& pdf) {
        run.report().endPage();
        const std::string dump = rt::testing_golden::dumpList(run.pages());
        if (!pdf.empty()) rt::printPagesToPdf(run.pages().entries(), pdf);
        run.report().close();
        return dump;
    }
    // Where a test leaves a PDF to look at: QUELT_DOCUMENT_PDF_DIR, else the data folder.
    std::string pdfPath(const std::string& name) const {
        const char* keep = std::getenv("QUELT_DOCUMENT_PDF_DIR");
        return ((keep ? std::filesystem::path(keep) : std::filesystem::path(dir)) / (name + ".pdf")).string();
    }

    Long date_ = rt::calendarDate(2026, 3, 1);

private:
    std::string savedName_;
};

// Counts the page marks in a dump. A text without them, such as "failed", gives 0.
inline int pages(const std::string& dump) {
    int n = 0;
    for (std::size_t at = dump.find("== page "); at != std::string::npos; at = dump.find("== page ", at + 1)) ++n;
    return n;
}

}  // namespace printing::testing
