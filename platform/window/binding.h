#pragma once
// A control's view of the variable it shows: read and written as text or as a number.
//
// bind(variable) makes one for the language's variable types: String<N>, CString<N>,
// std::string (text); Long, Short, Byte, ULong, Real, DecimalField<P,S>, Decimal (numbers).
// Numbers are stored the way the language stores into the type (whole numbers cut towards
// zero and wrapped; see platform/numeric/convert.h), except that a DecimalField takes only a
// value it can hold (fits()); the window refuses another as an invalid entry. The variable
// must outlive the control.

#include "platform/numeric/convert.h"
#include "platform/numeric/decimal.h"
#include "platform/numeric/decimal_field.h"
#include "platform/numeric/types.h"
#include "platform/text/fixed_string.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Binding {
public:
    Binding() = default;
    bool bound() const { return static_cast<bool>(get_); }
    bool isText() const { return text_; }
    // Text variables: their text (String<N> with its blanks); numbers: Decimal::toString().
    std::string text() const;
    Decimal number() const;  // text variables read as a plain number, else 0
    void setText(std::string_view s) const;
    void setNumber(const Decimal& v) const;
    // Whether the variable can hold the number (always, but for a bound range of its own).
    bool fits(const Decimal& v) const;

    // Text variables take the text; number variables the text read as a plain number
    // (text that is not a number stores 0).
    void assign(std::string_view s) const;

    struct Access {
        std::function<std::string()> getText;
        std::function<void(std::string_view)> setText;
        std::function<Decimal()> getNumber;
        std::function<void(const Decimal&)> setNumber;
        std::function<bool(const Decimal&)> fits;  // none: every number
    };
    static Binding text(std::function<std::string()> get, std::function<void(std::string_view)> set);
    static Binding number(std::function<Decimal()> get, std::function<void(const Decimal&)> set,
                          std::function<bool(const Decimal&)> fits = {});

private:
    std::shared_ptr<const Access> get_;
    bool text_ = false;
};

template <std::size_t N>
Binding bind(String<N>& v) {
    return Binding::text([&v] { return std::string(v.view()); },
                         [&v](std::string_view s) { v = s; });
}
template <std::size_t N>
Binding bind(CString<N>& v) {
    return Binding::text([&v] { return std::string(v.view()); },
                         [&v](std::string_view s) { v = s; });
}
Binding bind(std::string& v);
Binding bind(Long& v);
Binding bind(Short& v);
Binding bind(Byte& v);
Binding bind(ULong& v);
Binding bind(Real& v);
Binding bind(Decimal& v);
template <int P, int S>
Binding bind(DecimalField<P, S>& v) {
    return Binding::number([&v] { return v.value(); }, [&v](const Decimal& d) { v.tryAssign(d); },
                           [](const Decimal& d) { return DecimalField<P, S>().tryAssign(d); });
}

}  // namespace rt
