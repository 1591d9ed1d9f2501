#pragma once
// Values of one stored row as they pass between a record buffer and a driver. Columns are
// numbered in the table's column order (RecordLayout::columns(), then one column per key).

#include <cstdint>
#include <string_view>

namespace rt::store {

class RowIn {
public:
    virtual bool isNull(int col) = 0;
    virtual std::int64_t integer(int col) = 0;
    virtual double real(int col) = 0;
    virtual std::string_view text(int col) = 0;  // UTF-8
    virtual std::string_view blob(int col) = 0;

protected:
    ~RowIn() = default;
};

class RowOut {
public:
    virtual void null(int col) = 0;
    virtual void integer(int col, std::int64_t v) = 0;
    virtual void real(int col, double v) = 0;
    virtual void text(int col, std::string_view utf8) = 0;  // copied by the driver
    virtual void blob(int col, std::string_view bytes) = 0;  // copied by the driver

protected:
    ~RowOut() = default;
};

}  // namespace rt::store
