/*
 * Checks the order of repeated entries and which kind of removal also deletes the file, using
 * small real files in the temporary folder.
 */
#include "platform/report/page_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace rt {
namespace {

PageList listOf(std::initializer_list<const char*> names) {
    PageList l;
    for (const char* n : names) l.add(n);
    return l;
}

// Zero copies and one copy both leave the list as it was; repeat never shortens it.
TEST(PageList, RepeatAppendsCollatedCopies) {
    const struct {
        int copies;
        std::vector<std::string> result;
    } cases[] = {
        {0, {"a", "b"}},
        {1, {"a", "b"}},
        {3, {"a", "b", "a", "b", "a", "b"}},
    };
    for (const auto& c : cases) {
        PageList l = listOf({"a", "b"});
        l.repeat(c.copies);
        EXPECT_EQ(l.entries(), c.result) << c.copies;
    }
}

// The process id in the names keeps test processes running side by side off each other's files.
TEST(PageList, RemovePageDeletesTheFileRemoveAtKeepsIt) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string a = (dir / (std::to_string(::getpid()) + "_rt_report_list_a.qpg")).string();
    const std::string b = (dir / (std::to_string(::getpid()) + "_rt_report_list_b.qpg")).string();
    std::ofstream(a) << "x";
    std::ofstream(b) << "x";
    PageList l;
    l.add(a);
    l.add(b);
    l.add("/nonexistent/page.qpg");
    l.removePage(0);
    EXPECT_FALSE(std::filesystem::exists(a));
    // The entry for b moved to index 0 when a was removed.
    l.removeAt(0);
    EXPECT_TRUE(std::filesystem::exists(b));
    l.removePage(0);  // already gone: only the entry goes
    // The list is empty by now, so index 5 must be ignored.
    l.removePage(5);
    EXPECT_TRUE(l.empty());
    EXPECT_TRUE(deletePageFile(b));
    EXPECT_FALSE(deletePageFile(b));
}

}  // namespace
}  // namespace rt
