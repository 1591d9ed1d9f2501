/*
 * Shows the payment types as check boxes and turns the ticks into one bit mask. onOpened ticks the
 * boxes from PayTypeMask and puts the recorded names in place of the captions; the button made in
 * layout stores the new mask and closes the window. Controls are numbered in focus order while
 * boxes_ is indexed by bit position, so boxOf and positionOf translate a bit into the one or the
 * other.
 */
#include "printing/reports/pay_type_choice.h"

#include "core/data/records.h"
#include "core/names/procedure_names.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "printing/reports/pay_type_mask.h"

#include <string>

namespace printing::reports {

using namespace rt::literals;
using core::STP;

namespace {

struct Box {
    int bit;
    std::string_view caption;
};
// In the order of the focus; the left column holds 1, 2, 4, 8, the right 16, 32, 64, 128.
constexpr Box kBoxes[] = {{1, "Ручная оплата"_cp},   {2, "Оплата наличными"_cp},    {32, "Оплата по сроку"_cp},
                          {4, "Оплата безналичными"_cp}, {64, "Кредитная линия"_cp}, {8, "Товарообмен"_cp},
                          {128, "Прочие расчеты"_cp},  {16, "Реализация"_cp}};

// Bit 4 gives 3, since 1 << 2 is 4. The bit must be a single power of two, as nothing else ends
// the loop.
std::size_t positionOf(int bit) {
    std::size_t p = 1;
    while ((1 << (p - 1)) != bit) ++p;
    return p;
}

}  // namespace

// Bit 32 stands third in the focus order and gives 3, bit 16 stands last and gives 8; an unknown
// bit gives 0.
int PayTypeChoice::boxOf(int bit) {
    for (int i = 0; i < 8; ++i)
        if (kBoxes[i].bit == bit) return i + 1;
    return 0;
}

PayTypeChoice::PayTypeChoice() : Procedure(core::Proc::Select_Type_Price, {&STP}) {}

void PayTypeChoice::layout(rt::Window& w) {
    constexpr int kLeft = 10, kColumn = 190, kTop = 10, kRow = 24, kBoxWidth = 180, kBoxHeight = 20;
    w.setCaption("Типы оплаты..."_cp);
    w.setSize(2 * kLeft + kColumn + kBoxWidth, kTop + 4 * kRow + 8 + 28 + 40);
    // Two columns in the focus order: bits 1, 2, 4, 8 on the left, 16 .. 128 on the right.
    w.setPlacing(true);
    for (int i = 0; i < 8; ++i) {
        const Box& b = kBoxes[i];
        w.check(i + 1, b.caption, rt::bind(boxes_[positionOf(b.bit)]), std::to_string(b.bit), "0");
        // Bit 32 has p = 5 and so lands in column 1, row 1, although it is control 3.
        const int p = static_cast<int>(positionOf(b.bit)) - 1;  // 0..7
        w.setGeometry(i + 1, kLeft + (p / 4) * kColumn, kTop + (p % 4) * kRow, kBoxWidth, kBoxHeight);
    }
    button(kOk, "Угу"_cp, [this] {
        int mask = 0;
        // A box holds 0 or its own bit, so the sum equals a bitwise OR and is at most 255.
        for (std::size_t p = 1; p <= 8; ++p) mask += boxes_[p];
        PayTypeMask = static_cast<rt::Byte>(mask);
        window().close();
    }).icon = "Wizok.ico";
    w.setGeometry(kOk, kLeft + (kColumn + kBoxWidth) / 2 - 40, kTop + 4 * kRow + 6, 80, 26);
    w.setPlacing(false);
}

void PayTypeChoice::onOpened() {
    rt::Window& w = window();
    for (int bit = 1; bit <= 128; bit <<= 1) {
        if (!(PayTypeMask & bit)) continue;
        boxes_[positionOf(bit)] = static_cast<rt::Byte>(bit);
        STP.clear();
        STP->ID = bit;
        if (STP.get("BY_ID") == 0) w.setText(boxOf(bit), rt::clip(STP->Data.view()));  // else the fixed caption
    }
    w.display();
}

}  // namespace printing::reports
