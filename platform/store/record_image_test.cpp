/*
 * Pins down the stored byte layout of a record and checks that it survives a round trip. Two
 * declarations feed the tests: a long one with arrays and many strings, for total size and
 * offsets, and a short one with one field per kind, for the exact bytes. Each test fills a struct,
 * takes its image through the declaration and either compares the bytes or loads them back. The
 * last test covers images that must be refused.
 */
#include <gtest/gtest.h>

#include "platform/store/record_decl.h"
#include "platform/text/cp1251.h"

namespace rt {
namespace {

using namespace rt::literals;

// The goods record with its full stored layout.
struct Goods {
    Long ID;
    String<20> ID_TTV;
    Long No_Qlt, No_Place;
    Byte Archive;
    ULong Mask;
    String<40> Name, Pro;
    String<6> OKDP;
    Byte NDS;
    String<6> Ed_R, Ed_O;
    DecimalField<7, 3> Kol_O;
    String<20> Kol_R;
    DecimalField<9, 2> Price_R, Price_O, Price_M, Price_U;
    Array1<DecimalField<9, 2>, 4> Price_;
    Byte Stop_M, Sk;
    Array1<DecimalField<9, 3>, 9> Ost, Reserv;
    Byte Type_Pay, Check_Date;
    Long Last_Date;
    Byte Out_Prior;
    DecimalField<5, 2> NNal;
    String<8> NSert;
    Long DSert;
    String<20> NNSert;
    String<40> OSert, Country, NoGTD;
    Memo<100> Note;  // not part of the image
};

// The order of this list is the order of the bytes in the image, so moving an entry changes the
// layout even when the total stays 454. Note is declared like the rest but adds no bytes.
const RecordDecl<Goods> goodsDecl{
    "STV",
    {field("ID", &Goods::ID), field("ID_TTV", &Goods::ID_TTV), field("No_Qlt", &Goods::No_Qlt),
     field("No_Place", &Goods::No_Place), field("Archive", &Goods::Archive), field("Mask", &Goods::Mask),
     field("Name", &Goods::Name), field("Pro", &Goods::Pro), field("OKDP", &Goods::OKDP), field("NDS", &Goods::NDS),
     field("Ed_R", &Goods::Ed_R), field("Ed_O", &Goods::Ed_O), field("Kol_O", &Goods::Kol_O),
     field("Kol_R", &Goods::Kol_R), field("Price_R", &Goods::Price_R), field("Price_O", &Goods::Price_O),
     field("Price_M", &Goods::Price_M), field("Price_U", &Goods::Price_U), field("Price_", &Goods::Price_),
     field("Stop_M", &Goods::Stop_M), field("Sk", &Goods::Sk), field("Ost", &Goods::Ost),
     field("Reserv", &Goods::Reserv), field("Type_Pay", &Goods::Type_Pay), field("Check_Date", &Goods::Check_Date),
     field("Last_Date", &Goods::Last_Date), field("Out_Prior", &Goods::Out_Prior), field("NNal", &Goods::NNal),
     field("NSert", &Goods::NSert), field("DSert", &Goods::DSert), field("NNSert", &Goods::NNSert),
     field("OSert", &Goods::OSert), field("Country", &Goods::Country), field("NoGTD", &Goods::NoGTD),
     field("Note", &Goods::Note)}};

// The sum to 454 rests on packed decimals, with a sign nibble and one nibble per digit rounded up
// to whole bytes. DECIMAL(9,2) takes 10 nibbles, so 5 bytes, and DECIMAL(7,3) takes 4. Ost and
// Reserv together make 18 elements of 5 bytes, 90 in all.
TEST(RecordImage, GoodsRecordIs454BytesAndRoundTrips) {
    EXPECT_EQ(goodsDecl.imageSize(), 454u);
    Goods g;
    // Mask has its top bit set, so a pass through a signed 32-bit value would show up as a
    // negative number.
    g.ID = 123456, g.ID_TTV = "12", g.No_Qlt = 129, g.Mask = 0xF0000001u, g.Name = "Гвозди"_cp;
    // Index 4 of Price_ and 9 of Ost are the last elements of arrays counted from 1; a walk that
    // stopped one short would lose them.
    g.Price_R = Decimal::fromMantissa(-9999999, 2), g.Price_[4] = 5, g.Ost[9] = Decimal::fromMantissa(1234567, 3);
    g.NNal = Decimal::fromMantissa(-1, 2), g.DSert = -1, g.NoGTD = "last";
    g.Note = "kept beside the record";
    const std::string img = goodsDecl.image(&g);
    ASSERT_EQ(img.size(), 454u);
    Goods back;
    ASSERT_TRUE(goodsDecl.fromImage(&back, img));
    // Comparing whole images also covers the fields that have no check of their own below.
    EXPECT_EQ(goodsDecl.image(&back), img);
    EXPECT_EQ(back.ID, 123456);
    EXPECT_EQ(back.Mask, 0xF0000001u);
    EXPECT_EQ(back.Price_R.raw(), -9999999);
    EXPECT_EQ(back.Ost[9].raw(), 1234567);
    EXPECT_EQ(back.NNal.raw(), -1);
    EXPECT_EQ(back.DSert, -1);
    EXPECT_EQ(back.NoGTD, "last");
    // back was freshly made and the image carries nothing for Note, so it stays blank although
    // g.Note was set.
    EXPECT_TRUE(back.Note.blank());
    EXPECT_EQ(img.substr(450), "    ");  // NoGTD padded with blanks up to the last byte
}

// One field of each fixed kind, to pin the bytes down.
struct Mixed {
    Long L;
    ULong U;
    Short S;
    Byte B;
    Real R;
    String<4> Str;
    CString<4> CStr;
    DecimalField<5, 2> D5;
    DecimalField<4, 1> D4;
    Blob Data;
};
// Data comes last and has no image bytes, so the image ends with the three bytes of D4. The
// refusal test relies on this when it spoils the final byte.
const RecordDecl<Mixed> mixedDecl{
    "MIX",
    {field("L", &Mixed::L), field("U", &Mixed::U), field("S", &Mixed::S), field("B", &Mixed::B), field("R", &Mixed::R),
     field("Str", &Mixed::Str), field("CStr", &Mixed::CStr), field("D5", &Mixed::D5), field("D4", &Mixed::D4),
     field("Data", &Mixed::Data)}};

// Writes the high nibble first, so 0xd4 gives "d4". The loop variable is unsigned because a
// negative char shifted right would index before the table.
std::string hex(std::string_view s) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) out += d[c >> 4], out += d[c & 15];
    return out;
}

// The expected text is 33 bytes in field order. For example, -300 is 0xfed4 as a 16-bit value and
// is stored low byte first as d4 fe, and 1.5 is the double 0x3ff8000000000000 reversed in the same
// way.
TEST(RecordImage, BytesOfEachKind) {
    Mixed m;
    m.L = -2, m.U = 0x01020304u, m.S = -300, m.B = 200, m.R = 1.5, m.Str = "ab", m.CStr = "xy";
    m.D5 = Decimal::fromMantissa(-1234, 2), m.D4 = Decimal::fromMantissa(-5, 1), m.Data = "not in the image";
    EXPECT_EQ(hex(mixedDecl.image(&m)),
              "feffffff"          // LONG -2, little-endian
              "04030201"          // ULONG
              "d4fe"              // SHORT -300
              "c8"                // BYTE 200
              "000000000000f83f"  // REAL 1.5
              "61622020"          // STRING(4) "ab" blank-padded
              "78790000"          // CSTRING(4) "xy" zero-padded
              "801234"            // DECIMAL(5,2) -12.34: sign nibble 8, then 5 digits
              "800005");          // DECIMAL(4,1) -0.5: sign, filler nibble, 4 digits
}

TEST(RecordImage, RefusesImagesOfAnotherSizeOrWithBadDecimals) {
    Mixed m;
    const std::string good = mixedDecl.image(&m);
    // Dropping one byte leaves 32 where 33 are needed, so the size check alone refuses it.
    EXPECT_FALSE(mixedDecl.fromImage(&m, good.substr(1)));
    std::string bad = good;
    bad[good.size() - 1] = '\x0c';  // a nibble above 9
    // D4 is set to a nonzero value first, so that the zero expected after the refusal proves the
    // bad digits reset the field and did not merely leave it alone.
    m.D4 = 7;
    EXPECT_FALSE(mixedDecl.fromImage(&m, bad));
    EXPECT_EQ(m.D4.raw(), 0);
    // The same record takes a good image after a failed one; nothing of the failure lingers.
    EXPECT_TRUE(mixedDecl.fromImage(&m, good));
}

}  // namespace
}  // namespace rt
