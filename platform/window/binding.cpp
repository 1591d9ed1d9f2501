/*
 * Builds bindings from a pair of functions that read and write a variable, and converts between
 * text and Decimal where the caller asks for the other form. text_ tells which pair was filled in:
 * the other pair is empty and calling it would throw, so each accessor tests text_ first. An
 * unbound binding reads as empty text or 0 and ignores writes. Copies share one Access and so
 * reach the same variable.
 */
#include "platform/window/binding.h"

namespace rt {

Binding Binding::text(std::function<std::string()> get, std::function<void(std::string_view)> set) {
    Binding b;
    auto a = std::make_shared<Access>();
    a->getText = std::move(get);
    a->setText = std::move(set);
    b.get_ = std::move(a);
    b.text_ = true;
    return b;
}

Binding Binding::number(std::function<Decimal()> get, std::function<void(const Decimal&)> set,
                        std::function<bool(const Decimal&)> fits) {
    Binding b;
    auto a = std::make_shared<Access>();
    a->getNumber = std::move(get);
    a->setNumber = std::move(set);
    a->fits = std::move(fits);
    b.get_ = std::move(a);
    return b;
}

std::string Binding::text() const {
    if (!get_) return {};
    return text_ ? get_->getText() : get_->getNumber().toString();
}

Decimal Binding::number() const {
    if (!get_) return {};
    if (!text_) return get_->getNumber();
    return Decimal::parse(get_->getText()).value_or(Decimal{});
}

// Unlike assign, which parses, this drops the text when the variable is a number.
void Binding::setText(std::string_view s) const {
    if (get_ && text_) get_->setText(s);
}

void Binding::setNumber(const Decimal& v) const {
    if (!get_) return;
    if (text_)
        get_->setText(v.toString());
    else
        get_->setNumber(v);
}

// Only a number's own fits function can refuse; unbound, text and numbers without one accept every
// value.
bool Binding::fits(const Decimal& v) const { return !get_ || text_ || !get_->fits || get_->fits(v); }

void Binding::assign(std::string_view s) const {
    if (!get_) return;
    if (text_)
        get_->setText(s);
    else
        get_->setNumber(Decimal::parse(s).value_or(Decimal{}));
}

// The functions hold a reference, not a copy, so each read gives the variable as it is then.
Binding bind(std::string& v) {
    return Binding::text([&v] { return v; }, [&v](std::string_view s) { v = s; });
}
Binding bind(Long& v) {
    return Binding::number([&v] { return Decimal(v); }, [&v](const Decimal& d) { v = toLong(d); });
}
Binding bind(Short& v) {
    return Binding::number([&v] { return Decimal(v); }, [&v](const Decimal& d) { v = toShort(d); });
}
Binding bind(Byte& v) {
    return Binding::number([&v] { return Decimal(v); }, [&v](const Decimal& d) { v = toByte(d); });
}
Binding bind(ULong& v) {
    return Binding::number([&v] { return Decimal(v); }, [&v](const Decimal& d) { v = toULong(d); });
}
Binding bind(Real& v) {
    return Binding::number([&v] { return Decimal::fromDouble(v); },
                           [&v](const Decimal& d) { v = toReal(d); });
}
Binding bind(Decimal& v) {
    return Binding::number([&v] { return v; }, [&v](const Decimal& d) { v = d; });
}

}  // namespace rt
