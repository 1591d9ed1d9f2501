/*
 * Checks the client book source over fixture clients: the rows printed, the order of engine calls
 * and the match between dictionary and bindings. Each test sets its globals first and then
 * constructs and starts a source, since construction already copies the signers.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/names/procedure_names.h"
#include "reportsources/sources/client_book_source.h"
#include "reportsources/sources/source_test_util.h"

namespace reportsources::testing {
namespace {

class ClientBookTest : public SourcesTest {};

TEST_F(ClientBookTest, EveryClientWithTheSignersOfTheRun) {
    report(core::Proc::TVK_Cli, "");
    columns = {"CLI:ID", "CLI:Name", "Руководитель"_cp.data()};
    core::Руководитель = "Иванов"_cp;
    {
        // An empty client file still gives a successful start: the answer is 1, with no records to
        // process and nothing printed.
        ClientBookSource empty(face());
        EXPECT_EQ(empty.start(), 1);
        EXPECT_EQ(empty.MAXPROCESSEDRECORDS, 0u);
        EXPECT_TRUE(printed.empty());
    }
    client(120, "Альфа"_cp);
    client(130, "Бета"_cp);
    core::ReportFileName = "r.rpt";
    ClientBookSource source(face());
    core::Руководитель = "Петров"_cp;  // changed after the source started
    EXPECT_EQ(source.start(), 1);
    // Each row is its columns joined by a bar, so client 120 must still end in the signer set
    // before construction.
    const std::string head = "|" + std::string("Иванов"_cp);
    EXPECT_EQ(printed, (std::vector<std::string>{"120|" + std::string("Альфа"_cp) + head,
                                                 "130|" + std::string("Бета"_cp) + head}));
    EXPECT_EQ(calls, protocolCalls(2));
}

TEST_F(ClientBookTest, TheDictionaryOffersWhatIsBound) {
    core::ReportDesignMode = 1;
    ClientBookSource source(face());
    source.start();
    const std::vector<DictionaryItem> items = parseDictionary(source.dictionaryText());
    expectOffersWhatItBinds(source);
    EXPECT_EQ(items[1], (DictionaryItem{"Справочник клиентов"_cp.data(), kIconFile, -1, "CLI", ""}));
}

}  // namespace
}  // namespace reportsources::testing
