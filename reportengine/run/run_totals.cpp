/*
 * Steps and clears a report's variables as the caller names a level, using index lists made once
 * in the constructor. EvaluateTotals and EvaluateCalculatedFields each open a new pass, so that
 * values shared within the last one are not taken again. Both step variables through
 * ComputeVariable, except that sums of one text variable take a shorter way at the records. The
 * running sums live in sums_ beside values_, and reset clears the two together.
 * EvaluateCalculatedFields and ResetTotals rely on the variables being sorted by RESETON
 * descending.
 */
#include "reportengine/run/run_totals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/eval/expression_shape.h"
#include "platform/eval/value.h"
#include "platform/numeric/decimal_error.h"
#include "platform/text/cp1251.h"
#include "reportengine/run/run_stop.h"

namespace reportengine {

using namespace rt::literals;

namespace {

// Blank or a number, as the evaluator reads text.
bool numeric(std::string_view s) {
    // Outer spaces and one sign are set aside before parsing, so " -4.25 " is tried as "4.25".
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return true;
    s = s.substr(a, s.find_last_not_of(' ') - a + 1);
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    return rt::Decimal::parse(s).has_value();
}

[[noreturn]] void overflow(const ReportVariable& v) {
    std::string text("Итог \""_cp);
    text.append(v.FIELDNAME.clipped())
        .append("\" не помещается в свою переменную, отчет остановлен."_cp);
    throw RunStopped{std::move(text), std::string("Отчет"_cp)};
}

}  // namespace

RunTotals::RunTotals(const std::vector<ReportVariable>& variables, VariableValues& values,
                     RunExpressions& expressions, rt::Long detailLevel)
    : variables_(variables),
      values_(values),
      expressions_(expressions),
      detailLevel_(detailLevel),
      byEvaluateOn_(variables.size()),
      sums_(variables.size()) {
    for (const ReportVariable& v : variables)
        expressions_of_.push_back(
            v.TOTALTYPE == TotalType::Count ? nullptr : expressions.prepare(v.FIELDTOTOTAL.view()));
    // Within a pass only the variables change: an expression that reads none has one value.
    const std::size_t none = variables.size();
    // An index equal to the variable count means nothing is shared. Texts Amount, Total + 1,
    // Amount, where Total is a variable, give 0, 3, 0. Texts are compared exactly, so a difference
    // in case prevents sharing.
    first_.assign(variables.size(), none);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const RunExpression* e = expressions_of_[i];
        if (!e || rt::ExpressionShape(e->compiled).reads(values_.data(), values_.bytes())) continue;
        first_[i] = i;
        for (std::size_t j = 0; j < i; ++j)
            if (first_[j] == j && expressions_of_[j]->text == e->text) {
                first_[i] = j;
                break;
            }
    }
    passValues_.resize(variables.size());
    passDecimals_.resize(variables.size());
    // pass_ starts at 1, so 0 marks a slot not yet filled.
    valuePass_.assign(variables.size(), 0);
    decimalPass_.assign(variables.size(), 0);
    std::iota(byEvaluateOn_.begin(), byEvaluateOn_.end(), std::size_t{0});
    // Must be stable: variables of one EVALUATEON step in the report's order, which decides
    // whether an expression reads another variable before or after its step.
    std::stable_sort(byEvaluateOn_.begin(), byEvaluateOn_.end(), [&](std::size_t a, std::size_t b) {
        return variables_[a].EVALUATEON > variables_[b].EVALUATEON;
    });
    textSum_.assign(variables.size(), 0);
    for (const std::size_t i : byEvaluateOn_) {
        textSum_[i] = var(i).TOTALTYPE == TotalType::Sum && expressions_of_[i] &&
                      expressions_of_[i]->textVariable;
        if (var(i).EVALUATEON == detailLevel_ && !calculated(i)) detail_.push_back(i);
    }
}

void RunTotals::reset(std::size_t i) {
    values_[i].reset();
    // Without this the next addToSum would bring the old total back into values_.
    sums_[i] = rt::Decimal();
}

void RunTotals::clearAll() {
    for (std::size_t i = 0; i < values_.size(); ++i) reset(i);
}

void RunTotals::newPass() {
    ++pass_;
}

const rt::Value* RunTotals::passValue(std::size_t i) {
    const std::size_t first = first_[i];
    if (first == variables_.size()) {
        // The pointer returned here holds only until the next call that refills own_.
        own_ = expressions_.value(*expressions_of_[i]);
        return own_ ? &*own_ : nullptr;
    }
    std::optional<rt::Value>& kept = passValues_[first];
    if (valuePass_[first] != pass_ || !kept) {  // a failure is asked again
        kept = expressions_.value(*expressions_of_[i]);
        valuePass_[first] = pass_;
    }
    return kept ? &*kept : nullptr;
}

rt::Decimal RunTotals::passDecimal(std::size_t i, const rt::Value* value) {
    const auto make = [&] {
        return value ? value->toDecimal()  // else a text's number, as Value::toDecimal reads it
                     : expressions_.textNumber(*expressions_of_[i]).value_or(rt::Decimal());
    };
    const std::size_t first = first_[i];
    if (first == variables_.size()) return make();
    if (decimalPass_[first] != pass_) {
        passDecimals_[first] = make();
        decimalPass_[first] = pass_;
    }
    return passDecimals_[first];
}

inline void RunTotals::count(std::size_t i) {
    VariableValue& r = values_[i];
    if (r.COUNTER == std::numeric_limits<rt::ULong>::max()) overflow(var(i));
    ++r.COUNTER;
}

inline void RunTotals::addToSum(std::size_t i, const rt::Decimal& number) {
    try {
        // If the addition throws, sums_ keeps its previous value.
        sums_[i] = sums_[i] + number;
    } catch (const rt::DecimalError&) {
        overflow(var(i));
    }
    values_[i].setSum(sums_[i]);  // its text, when it is read, always fits
}

void RunTotals::EvaluateTotals(rt::Long level) {
    newPass();
    const std::vector<std::size_t>& order = byEvaluateOn_;
    std::size_t k = 0;
    if (level == -1) {
        for (std::size_t i : order)
            if (var(i).EVALUATEON == -1) ComputeVariable(i);
        return;
    }
    if (level > detailLevel_) {
        for (; k < order.size() && var(order[k]).EVALUATEON == level; ++k)
            ComputeVariable(order[k]);
        return;
    }
    if (level == detailLevel_) {
        // Within the pass the data's fields stay: a text's number is read once for its sums.
        const RunExpression* read = nullptr;
        rt::Decimal number;
        for (const std::size_t i : detail_) {
            if (!textSum_[i]) {
                ComputeVariable(i);
                continue;
            }
            const RunExpression* e = expressions_of_[i];
            // Slots are compared, not expressions, so neighbouring sums of one field reuse the
            // number. Text that is no number adds 0 but is still counted.
            if (!read || read->number != e->number) {
                number = expressions_.textNumber(*e).value_or(rt::Decimal());
                read = e;
            }
            count(i);
            addToSum(i, number);
        }
        return;
    }
    if (level < 0) return;
    while (k < order.size() && var(order[k]).EVALUATEON >= detailLevel_) ++k;
    // Goes from the innermost group outwards: with detailLevel 3 and level 1, variables of
    // EVALUATEON 2 step before those of 1, so an outer total can read a finished inner one.
    for (; k < order.size() && var(order[k]).EVALUATEON >= level; ++k)
        if (!calculated(order[k])) ComputeVariable(order[k]);
}

void RunTotals::EvaluateCalculatedFields(rt::Long level) {
    newPass();
    // Calculated fields have RESETON -1 and so stand last. For RESETON 2, 1, -1, -1 this visits
    // indexes 3 and 2, then stops at 1.
    for (std::size_t i = variables_.size(); i-- > 0 && calculated(i);)
        if (var(i).EVALUATEON == level) ComputeVariable(i);
}

void RunTotals::ResetTotals(rt::Long level) {
    if (level < 0 || level > detailLevel_) {
        for (std::size_t i = 0; i < variables_.size(); ++i)
            if (var(i).RESETON == level) reset(i);
        return;
    }
    std::size_t i = 0;
    while (i < variables_.size() && var(i).RESETON > detailLevel_) ++i;
    // With detailLevel 3 and level 1, RESETON 4, 2, 1, 0 skips the 4, clears the 2 and 1 and stops
    // at 0.
    for (; i < variables_.size() && var(i).RESETON >= level && var(i).RESETON <= detailLevel_; ++i)
        reset(i);
}

void RunTotals::ComputeVariable(std::size_t i) {
    const ReportVariable& v = var(i);
    VariableValue& r = values_[i];
    // Counted first, because Average divides by COUNTER and Minimum and Maximum know their first
    // value by it. A failed or blank expression counts too, with a blank value.
    count(i);
    static const rt::Value blank{std::string()};
    // A sum of one text variable reads its number in place.
    const bool inPlace = textSum_[i];
    const rt::Value* got = expressions_of_[i] && !inPlace ? passValue(i) : nullptr;
    const rt::Value& value = got ? *got : blank;
    std::string result;
    try {
        switch (v.TOTALTYPE) {
            case TotalType::Sum:
                // A null value makes passDecimal read the text variable, which a failed expression
                // may not have, so that case takes the blank's decimal instead.
                addToSum(i, inPlace || got ? passDecimal(i, got) : value.toDecimal());
                return;
            case TotalType::Average:
                r.ACCUMULATOR += value.toReal();
                // A real sum that grows too large becomes infinite without throwing, so it is
                // tested here.
                if (!std::isfinite(r.ACCUMULATOR)) overflow(v);
                result = rt::Value(r.ACCUMULATOR / static_cast<double>(r.COUNTER)).text();
                break;
            case TotalType::Count:
                result = std::to_string(r.COUNTER);
                break;
            case TotalType::Minimum:
            case TotalType::Maximum: {
                const std::string shown = value.text();
                // The first value is taken without comparing, as a cleared RESULT would otherwise
                // compete as a blank.
                if (r.COUNTER == 1) {
                    result = shown;
                    break;
                }
                const std::string kept(r.result().clipped());
                // Numbers compare as numbers only if both sides are numeric: 10 is then above 9,
                // while as text "9" would be above "10".
                const int c = numeric(kept) && numeric(shown)
                                  ? rt::compare(rt::Value(kept).number(), value.number())
                                  : rt::compare(rt::Value(kept), rt::Value(shown));
                // c is the kept value against the new one, so kept 7 and new 5 give c > 0 and
                // Minimum takes 5. Equal values leave the kept one.
                const bool replace = v.TOTALTYPE == TotalType::Minimum ? c > 0 : c < 0;
                result = replace ? shown : kept;
                break;
            }
            case TotalType::Evaluate:
                result = value.text();
                break;
            default:
                return;
        }
    } catch (const rt::DecimalError&) {
        overflow(v);
    } catch (const rt::ValueError&) {
        overflow(v);
    }
    // A result too long for RESULT stops the run instead of being cut. Sums have returned before
    // this.
    if (result.size() > r.RESULT.size()) overflow(v);
    r.RESULT = result;
}

}  // namespace reportengine
