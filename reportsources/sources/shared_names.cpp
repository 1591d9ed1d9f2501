/*
 * Supplies dictionary entries and bindings that several report sources share. For the signers,
 * take() fills the copies and bind() offers them to expressions.
 */
#include "reportsources/sources/shared_names.h"

#include <memory>
#include <optional>

#include "core/params/parameter_globals.h"
#include "platform/text/cp1251.h"

namespace reportsources {

using namespace rt::literals;

std::vector<DictionaryName> signerNames() {
    return {{"Руководитель предприятия"_cp, "Руководитель"_cp, "@s30"},
            {"Главный бухгалтер"_cp, "Глбухгалтер"_cp, "@s30"}};
}

void Signers::take() {
    Руководитель = core::Руководитель.view();
    Глбухгалтер = core::Глбухгалтер.view();
}

// The binder receives the addresses of the members, so this object must stay in place while the
// names are in use.
void Signers::bind(NameBinder& b) {
    b.bindVariable("Руководитель"_cp, &Руководитель);
    b.bindVariable("Глбухгалтер"_cp, &Глбухгалтер);
}

DictionaryName amountInWordsName() {
    return {"Перевод цифрового значения в строковое"_cp, "Сумма_строкой(значение)"_cp, "@s255"};
}

void bindPickOnce(NameBinder& binder, std::function<rt::Long()> pick) {
    // Shared, so that copies of the bound function see one choice. The optional tells "not yet
    // asked" from a picked 0, which is kept like any other value.
    auto picked = std::make_shared<std::optional<rt::Long>>();
    binder.bindFunction("Select:Rec", [picked, pick = std::move(pick)](std::span<const rt::Value>) {
        if (!*picked) *picked = pick();
        return rt::Value(static_cast<std::int64_t>(**picked));
    });
}

}  // namespace reportsources
