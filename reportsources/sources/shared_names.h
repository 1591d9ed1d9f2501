#pragma once
// Names that several sources offer alike: the signers, the amount in words and Select:Rec().

#include <functional>
#include <vector>

#include "reportsources/names/dictionary_shape.h"
#include "reportsources/names/name_binder.h"

namespace reportsources {

// "Руководитель предприятия" Руководитель, "Главный бухгалтер" Глбухгалтер.
std::vector<DictionaryName> signerNames();
// "Перевод цифрового значения в строковое" Сумма_строкой(значение).
DictionaryName amountInWordsName();

// Select:Rec(): the picker opened at most once in a run (the binder's), its choice given at
// every evaluation.
void bindPickOnce(NameBinder& binder, std::function<rt::Long()> pick);

}  // namespace reportsources
