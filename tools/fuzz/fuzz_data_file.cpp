// Data files: whatever bytes a file holds, opening it and walking it end in codes.

#include "platform/errors/error_codes.h"
#include "platform/store/file_ref.h"
#include "tools/fuzz/fuzz_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Mixes strings, decimals, a real and a memo, so the input's bytes meet the reading of each kind.
struct Goods {
    rt::Long ID;
    rt::String<20> ID_TTV;
    rt::String<40> Name;
    rt::DecimalField<9, 2> Price;
    rt::DecimalField<20, 4> Total;
    rt::Real Rate;
    rt::Memo<64> Note;
};

// One key is unique and ignores case; the other allows duplicates and mixes a descending with an
// ascending part.
const rt::RecordDecl<Goods> goodsDecl{
    "STV",
    {rt::field("ID", &Goods::ID), rt::field("ID_TTV", &Goods::ID_TTV), rt::field("Name", &Goods::Name),
     rt::field("Price", &Goods::Price), rt::field("Total", &Goods::Total), rt::field("Rate", &Goods::Rate),
     rt::field("Note", &Goods::Note)},
    {rt::key("BY_ID", {rt::asc(&Goods::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     rt::key("BY_NAME", {rt::desc(&Goods::Name), rt::asc(&Goods::Rate)}, {.optional = true})}};

// The declaration keeps this string's address, so the path must be set before the file is opened.
std::string stvPath;
const rt::FileDecl<Goods> stvDecl{.record = goodsDecl, .path = &stvPath};
rt::FileRef<Goods> STV{stvDecl, "STV"};

}  // namespace

// QUELT_FUZZ_SEED=file: writes a data file of three records there and stops.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seed = std::getenv("QUELT_FUZZ_SEED");
    if (!seed) return 0;
    stvPath = seed;
    if (STV.open(rt::FileBase::kReadWriteDenyNone, true) != 0) std::exit(1);
    for (int id : {10, 11, 12}) {
        STV.clear();
        STV->ID = id;
        STV->Name = "goods";
        STV->Price = 12;
        STV->Note = "note";
        if (STV.add() != 0) std::exit(1);
    }
    STV.close();
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    stvPath = fuzz::folder() + "/Stv.tps";
    std::error_code ec;
    // A journal left by the previous input must not meet the new bytes. The error code keeps a
    // failed removal from throwing.
    for (const char* end : {"", "-journal"}) std::filesystem::remove(stvPath + end, ec);
    std::ofstream(stvPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    int rc = STV.open();
    // A file that only needs its keys rebuilt gets one more try, so such inputs still reach the
    // walk below.
    if (rc == rt::err::RebuildKey) {
        STV.buildKeys();
        STV.close();
        rc = STV.open();
    }
    if (rc != 0) {
        STV.close();
        return 0;
    }
    STV.records();
    for (const char* key : {"BY_ID", "BY_NAME"}) {
        STV.setOrder(key);
        // The limit of 50 ends the walk even if damaged data kept yielding records.
        for (int i = 0; i < 50 && STV.next() == 0; ++i) {
        }
        STV.previous();
        STV->ID = 1;
        STV.get(key);
    }
    // The writes come last, on whatever state the walk left. Their codes are ignored: put and
    // erase run even when add failed.
    STV.clear();
    STV->ID = 99;
    STV.add();
    STV.put();
    STV.erase();
    STV.close();
    return 0;
}
