#pragma once
// Names that several sources offer alike: the signers, the amount in words and Select:Rec().

#include <functional>
#include <vector>

#include "platform/text/fixed_string.h"
#include "reportsources/names/dictionary_shape.h"
#include "reportsources/names/name_binder.h"

namespace reportsources {

// "Руководитель предприятия" Руководитель, "Главный бухгалтер" Глбухгалтер.
std::vector<DictionaryName> signerNames();
// The run's copies of the signers' names, taken from the program's when the source starts
// and bound under those names.
struct Signers {
    rt::String<40> Руководитель;
    rt::String<40> Глбухгалтер;
    void take();
    void bind(NameBinder& binder);
};
// "Перевод цифрового значения в строковое" Сумма_строкой(значение).
DictionaryName amountInWordsName();

// Select:Rec(): the picker opened at most once in a run (the binder's), its choice given at
// every evaluation.
void bindPickOnce(NameBinder& binder, std::function<rt::Long()> pick);

}  // namespace reportsources
