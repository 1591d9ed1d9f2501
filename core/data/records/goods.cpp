/*
 * Maps the goods record to its stored fields, keys and stock order, and builds the file
 * declaration that STV and ASTV share.
 */
#include "core/data/records/goods.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"

namespace core {

using rt::asc;
using rt::field;
using rt::key;
using G = Goods;

// ID_TTV is text, so BY_TTV sorts it by characters and not by value: "10" comes before "9". Field
// names here are what the file stores, so renaming one changes the layout just as adding or
// dropping one does.
const rt::RecordDecl<Goods> goodsRecord{
    "STV",
    {field("ID", &G::ID), field("ID_TTV", &G::ID_TTV), field("No_Qlt", &G::No_Qlt),
     field("No_Place", &G::No_Place), field("Archive", &G::Archive), field("Mask", &G::Mask),
     field("Name", &G::Name), field("Pro", &G::Pro), field("OKDP", &G::OKDP), field("NDS", &G::NDS),
     field("Ed_R", &G::Ed_R), field("Ed_O", &G::Ed_O), field("Kol_O", &G::Kol_O),
     field("Kol_R", &G::Kol_R), field("Price_R", &G::Price_R), field("Price_O", &G::Price_O),
     field("Price_M", &G::Price_M), field("Price_U", &G::Price_U), field("Price_", &G::Price_),
     field("Stop_M", &G::Stop_M), field("Sk", &G::Sk), field("Ost", &G::Ost),
     field("Reserv", &G::Reserv), field("Type_Pay", &G::Type_Pay),
     field("Check_Date", &G::Check_Date), field("Last_Date", &G::Last_Date),
     field("Out_Prior", &G::Out_Prior), field("NNal", &G::NNal), field("NSert", &G::NSert),
     field("DSert", &G::DSert), field("NNSert", &G::NNSert), field("OSert", &G::OSert),
     field("Country", &G::Country), field("NoGTD", &G::NoGTD)},
    {key("BY_ID", {asc(&G::ID)}, keys::Primary),
     key("BY_TTV", {asc(&G::ID_TTV)}, keys::DupListed),
     key("BY_NAME", {asc(&G::Name)}, keys::DupCaseListed)},
    // The goods with stock at each warehouse (and in all, Ost[9]) in type order: the stock report.
    {rt::nonzeroOrder("BY_TTV", &G::Ost)}};

const rt::FileDecl<Goods> goodsFile{.record = goodsRecord, .path = &Stv_file, .owner = true,
                                    .password = &DBPassword, .enciphered = true};
rt::FileRef<Goods> STV{goodsFile, "STV"};
// A second global on the same file, so both follow any change to goodsFile.
rt::FileRef<Goods> ASTV{goodsFile, "ASTV"};

}  // namespace core
