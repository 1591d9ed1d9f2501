#pragma once
// The drop lists of the waybill headers: the party (every client of CLI by name), the
// payment type (the STP records below 256 by identifier) and the manager combo (MN by name,
// an unknown name added through Update:MN). Each keeps its rows and the window's control.

#include "platform/numeric/types.h"
#include "platform/window/queue_rows.h"
#include "platform/window/window.h"

#include <string>
#include <string_view>
#include <vector>

namespace stock {

// Rows of a drop list that carry an identifier.
class IdChoice {
public:
    struct Row {
        rt::Long id;
        std::string name;
    };

    void attach(rt::Window& w, int control) {
        window_ = &w;
        control_ = control;
    }
    int control() const { return control_; }
    bool empty() const { return rows_.empty(); }
    // The identifier of the chosen row; 0 when none is chosen.
    rt::Long chosen() const;

protected:
    // Shows the rows; `text` (the list's bound text) chooses the row of that name; a blank
    // one the row of `id`, else the first row, and takes its name.
    template <class T>
    void show(T& text, rt::Long id);

    std::vector<Row> rows_;
    rt::Window* window_ = nullptr;
    int control_ = 0;
};

class PartyChoice : public IdChoice {
public:
    // Every client by name; false after a failed read (standard message 35 with "CLI").
    template <class T>
    bool fill(T& text, rt::Long id);
};

class PayTypeChoice : public IdChoice {
public:
    // The payment types by identifier; false after a failed read (message 35 with "STP").
    template <class T>
    bool fill(T& text, rt::Long id);
};

class ManagerChoice {
public:
    void attach(rt::Window& w, int control) {
        window_ = &w;
        control_ = control;
    }
    // Every manager by name; the field is cleared when there is none. False after a failed
    // read (message 35 with "MN").
    template <class T>
    bool fill(T& field);
    // The combo accepted with `field` as typed: true when the name is one of the list (or was
    // added through Update:MN and then found); false leaves the focus on the combo.
    template <class T>
    bool accepted(T& field);

private:
    bool known(std::string_view name) const;
    // "Добавить новую запись?": Yes runs Update:MN on the name; true with the name it saved.
    bool addManager(std::string_view name, std::string& saved);

    std::vector<std::string> names_;
    rt::Window* window_ = nullptr;
    int control_ = 0;
};

// The readers behind the templates: the rows, or false after a failed read (told).
bool readParties(std::vector<IdChoice::Row>& rows);
bool readPayTypes(std::vector<IdChoice::Row>& rows);
bool readManagers(std::vector<std::string>& names);
void showRows(rt::Window& w, int control, const std::vector<IdChoice::Row>& rows);

template <class T>
void IdChoice::show(T& text, rt::Long id) {
    showRows(*window_, control_, rows_);
    std::string wanted = std::string(text.view());
    while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
    int selected = 0;
    for (std::size_t i = 0; i < rows_.size() && !wanted.empty(); ++i)
        if (rows_[i].name == wanted) selected = static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < rows_.size() && wanted.empty() && !selected; ++i)
        if (rows_[i].id == id) selected = static_cast<int>(i) + 1;
    if (!selected && !rows_.empty() && wanted.empty()) selected = 1;
    if (selected) text = rows_[static_cast<std::size_t>(selected - 1)].name;
    window_->setSelected(control_, selected);
}

template <class T>
bool PartyChoice::fill(T& text, rt::Long id) {
    if (!readParties(rows_)) return false;
    show(text, id);
    return true;
}

template <class T>
bool PayTypeChoice::fill(T& text, rt::Long id) {
    if (!readPayTypes(rows_)) return false;
    show(text, id);
    return true;
}

template <class T>
bool ManagerChoice::fill(T& field) {
    if (!readManagers(names_)) return false;
    if (names_.empty()) field = std::string_view{};
    std::vector<std::string> rows = names_;
    window_->setRows(control_, rt::textRows(std::move(rows)));
    window_->display(control_);
    return true;
}

template <class T>
bool ManagerChoice::accepted(T& field) {
    std::string typed(field.view());
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    if (known(typed)) return true;
    std::string saved;
    if (!addManager(typed, saved)) {
        window_->select(control_);
        return false;
    }
    fill(field);
    field = saved;
    window_->display(control_);
    if (known(saved)) return true;
    window_->select(control_);
    return false;
}

}  // namespace stock
