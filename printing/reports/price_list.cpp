/*
 * Decides for one goods item at a time what a price list prints, and reads the remark file that
 * follows the list. The line number and the loaded type carry over between calls of add, so start
 * must reset them before a new list. Goods have to arrive grouped by type, or the header of a type
 * comes out again.
 */
#include "printing/reports/price_list.h"

#include "platform/errors/error_codes.h"
#include "platform/fs/dos_path.h"
#include "platform/picture/picture.h"
#include "platform/text/clip.h"
#include "platform/text/cp1251.h"
#include "printing/reports/goods_columns.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace printing::reports {

using namespace rt::literals;

namespace {
constexpr std::size_t kRemarkWidth = 200;
}  // namespace

void PriceList::start() {
    number_ = 1;
    loadedType_ = 0;
}

// The line is fit to print only after true: a wholesale item without a pack count is refused when
// packPrice is already overwritten. Stock is compared with zero, so negative stock is still
// listed.
bool PriceList::add(const core::Goods& g, PriceLine& line) {
    if (rt::isBlank(g.Name.view())) return false;
    if (stockAt(g, options_.warehouse).isZero()) return false;
    const rt::Decimal price = priceOf(g, options_.priceColumn);
    if (price.isZero()) return false;
    if (options_.wholesale) {
        const rt::Decimal kolO = g.Kol_O;
        line.packPrice = (kolO * price).rounded(2);
        if (line.packPrice.isZero()) return false;
        line.packing = "руб. | в "_cp;
        line.packing += g.Ed_O.view();
        // The unit is padded to 6 characters; min keeps the unsigned subtraction from wrapping
        // when it is longer.
        line.packing.append(6 - std::min<std::size_t>(6, g.Ed_O.view().size()), ' ');
        line.packing += ' ';
        line.packing += rt::formatValue(kolO, "@n_5");
        line.packing += " единиц "_cp;
    } else {
        line.packPrice = rt::Decimal(0);
        line.packing = "  |  ";
        line.packing += g.Kol_R.view();
        line.packing.append(20 - std::min<std::size_t>(20, g.Kol_R.view().size()), ' ');
    }
    line.price = price;
    const long type = typeNumber(g.ID_TTV.view());
    // Comes after the filters, so a refused item neither opens a group nor uses up a number. Goods
    // of type 0 at the head of a list get no header.
    if (type != loadedType_) {
        loadedType_ = type;
        if (header) header(type);
    }
    line.number = number_++;
    return true;
}

std::optional<std::vector<std::string>> remarkLines(std::string_view dosPath, int& error) {
    const std::string path = rt::resolvePath(dosPath);
    error = rt::err::None;
    std::error_code ec;
    // A folder exists without being a regular file and gives AccessDenied. The overloads with ec
    // do not throw.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? rt::err::AccessDenied : rt::err::NoFile;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = rt::err::AccessDenied;
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        // Binary mode keeps the CR of a CRLF ending, so it is taken off here.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.size() > kRemarkWidth) l.resize(kRemarkWidth);
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace printing::reports
