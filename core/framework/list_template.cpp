/*
 * Adapts the procedure skeleton to a page list: window building, events and refreshes are handed
 * to page_, and page_ calls back for closing, failure and the particulars that a derived list
 * overrides. The constructor wires these callbacks before any window exists; buildWindow then
 * attaches the page and runs the list's layout.
 */
#include "core/framework/list_template.h"

#include <algorithm>
#include <stdexcept>

namespace core {

namespace {

// Files already named keep their order, and the primary file is never entered twice.
std::vector<RecordFile> withFile(std::vector<RecordFile> files, const RecordFile& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    return files;
}

}  // namespace

// The callbacks capture this, so the object must stay at its address. Wrapping the virtual
// routines in lambdas defers each call until page_ needs it, when the derived list's override is
// in place.
ListTemplate::ListTemplate(std::string name, RecordFile file, rt::ViewFile viewFile, std::vector<RecordFile> files)
    : Procedure(std::move(name), withFile(std::move(files), file)), page_(file, viewFile) {
    page_.setHost({.refreshWindow = [this] { RefreshWindow(); },
                   .close =
                       [this](rt::Long response) {
                           // The response is set before the window closes, so it is already there
                           // for whatever the closing starts.
                           ProcResponse = response;
                           window().close();
                       },
                   .failed =
                       [this] {
                           ProcResponse = Response::Cancelled;
                           leave();
                       },
                   .selectMode = [this] { return selectMode(); }});
    page_.onPrimeInsert([this] { primeInsert(); });
    page_.onListEvent([this] { onListEvent(); });
    page_.onListKey([this](int key) { return listKey(key); });
    page_.onHelp([this] { onHelp(); });
    page_.popupSelectItem([this](bool select) { return popupSelectItem(select); });
    page_.popupText([this](bool anyRows) { return popupText(anyRows); });
    page_.popupButton([this](int item) { return popupButton(item); });
}

ListTemplate::~ListTemplate() = default;

void ListTemplate::buildWindow(rt::Window& w) {
    // The page must know the window before layout runs, because the layout helpers forward to
    // page_.
    page_.attach(w);
    layout(w);
    w.into(0);
    // Checked only after layout, which is where sortTab or sortOrder registers the orders.
    if (page_.orderCount() == 0) throw std::logic_error("a list needs a sort order");
}

bool ListTemplate::openRecord() { return beforeOpen(); }

void ListTemplate::windowOpened() { page_.opened(); }

int ListTemplate::firstControl() const { return page_.listControl(); }

void ListTemplate::toolbarSetup() { page_.takeToolbar(); }

bool ListTemplate::templateEvent(const rt::WindowEvent& ev) { return page_.event(ev); }

void ListTemplate::refresh() {
    // The page is brought up to date first, so that display draws the new rows.
    page_.refresh(forceRefresh);
    window().display();
}

}  // namespace core
