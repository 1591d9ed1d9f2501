/*
 * Carries one record from the opening of its form to the write. openRecord copies the record
 * buffer before the window appears; OK and the toolbar's save go through startSave, whose
 * Completed event brings saveStep, and that keeps the values for ditto before it dispatches on
 * ProcRequest. ProcResponse and NavigationCode carry the outcome, so the save routines set
 * ProcResponse before they close the window, and closing reads it to decide whether onCompleted
 * runs. Embedded lists get an event ahead of the form and trade the shared toolbar with it.
 */
#include "core/framework/update_form.h"

#include "core/framework/shared_toolbar.h"
#include "core/names/messages.h"
#include "core/standard_message.h"
#include "platform/errors/error_codes.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"

namespace core {

using namespace rt::literals;

namespace {

// The previous-record buffers of the forms, by form name, for the whole program run.
std::map<std::string, RecordImage>& previousRecords() {
    static std::map<std::string, RecordImage> buffers;
    return buffers;
}

// The layout matters on the first call for a name, when the image is made; later calls find that
// image. std::map keeps its elements in place, so the reference stays valid while other forms add
// theirs.
RecordImage& previousRecord(const std::string& form, const rt::RecordLayout& layout) {
    auto& all = previousRecords();
    auto it = all.find(form);
    if (it == all.end()) it = all.emplace(form, RecordImage(layout)).first;
    return it->second;
}

std::vector<RecordFile> withFile(std::vector<RecordFile> files, const RecordFile& file) {
    for (const RecordFile& f : files)
        if (f == file) return files;
    files.push_back(file);
    return files;
}

}  // namespace

// texts_ must keep the order insert, change, delete, because windowOpened indexes it with
// ProcRequest - 1. copy_ gets its contents in openRecord.
UpdateForm::UpdateForm(std::string name, RecordFile file, std::vector<RecordFile> files)
    : Procedure(std::move(name), withFile(std::move(files), file)),
      file_(file),
      texts_{std::string("Внесение новой записи"_cp), std::string("Изменение данных записи"_cp),
             std::string("Удаление записи"_cp)},
      dittoKey_(rt::Key::ctrl(rt::Key::Apostrophe)),
      copy_(file.layout()) {}

void UpdateForm::setActionTexts(std::string_view insert, std::string_view change, std::string_view remove) {
    texts_[0] = insert;
    texts_[1] = change;
    texts_[2] = remove;
}

// Searches upward from 1 and reserves nothing: a second call gives the same number until a control
// with it exists. field() therefore creates its prompt before asking again, which numbers three
// fields 1-2, 3-4, 5-6.
int UpdateForm::freeNumber() const {
    int n = 1;
    while (window().find(n)) ++n;
    return n;
}

// Finds the field by address. A field at offset 40 with count 3 and stride 10 covers 40 to 69, so
// an address 50 bytes into the buffer matches and 50 is stored, not the start of the field. A
// variable outside the record's fields gets no entry, and ditto then copies nothing for it.
void UpdateForm::addDitto(int control, const void* address) {
    const auto* base = static_cast<const char*>(file_.buffer());
    const auto* at = static_cast<const char*>(address);
    // Must precede the cast below: a negative difference would turn into a huge unsigned offset.
    if (at < base) return;
    const auto offset = static_cast<std::size_t>(at - base);
    for (const rt::FieldDecl& f : file_.layout().fields())
        if (offset >= f.offset && offset < f.offset + std::size_t{f.count} * f.stride) {
            ditto_[control] = offset;
            return;
        }
}

// ok_ also tells buildWindow that the layout has supplied its own button, so no second one is
// added.
rt::Control& UpdateForm::okButton(int n, std::string_view text) {
    ok_ = n;
    rt::Control& c = window().button(n, text);
    c.isDefault = true;
    return c;
}

rt::Control& UpdateForm::cancelButton(int n, std::string_view text) {
    cancel_ = n;
    return window().button(n, text.empty() ? "Отмена"_cp : text);
}

// The list is not owned, and its callbacks hold this form's address, so neither may be used after
// the other is gone. Lists are offered events in the order of these calls.
void UpdateForm::embed(PageList& list, bool takesToolbar) {
    list.setHost({.refreshWindow = [this] { RefreshWindow(); },
                  .close =
                      [this](rt::Long response) {
                          ProcResponse = response;
                          window().close();
                      },
                  .failed =
                      [this] {
                          ProcResponse = Response::Cancelled;
                          leave();
                      },
                  .selectMode = {},
                  .embedded = true});
    lists_.push_back({&list, takesToolbar});
}

void UpdateForm::refreshLists() {
    for (const Embedded& e : lists_) e.list->refresh(forceRefresh);
}

void UpdateForm::refresh() {
    refreshLists();
    Procedure::refresh();
}

// The form's setup comes first because it makes the lists release the toolbar; the other way round
// it would undo their takeover.
void UpdateForm::toolbarSetup() {
    FormToolbarSetup();
    for (const Embedded& e : lists_)
        if (e.takesToolbar) e.list->takeToolbar();
}

void UpdateForm::buildWindow(rt::Window& w) {
    for (const Embedded& e : lists_) e.list->attach(w);
    layout(w);
    // Done after layout, since freeNumber sees just the controls that exist by then and an earlier
    // choice could collide with a number the layout uses.
    if (!ok_) okButton(freeNumber());
    if (!cancel_) cancelButton(freeNumber());
}

bool UpdateForm::openRecord() {
    if (!beforeOpen()) return false;
    SaveKey(file_.file());
    // Taken before primeInsert, so values that priming fills in count as changes in recordChanged.
    copy_.take(file_.buffer());
    if (ProcRequest == Request::Insert) {
        ProcResponse = Response::Completed;
        primeInsert();
        if (ProcResponse == Response::Cancelled) return false;
        ProcResponse = Response::Cancelled;
    }
    return true;
}

void UpdateForm::windowOpened() {
    rt::Window& w = window();
    // Another request code leaves action_ empty and the caption as the layout set it, and keeps
    // the index within texts_.
    if (ProcRequest >= Request::Insert && ProcRequest <= Request::Delete) {
        action_ = texts_[ProcRequest - 1];
        if (!keepCaption_) w.setCaption(action_);
    }
    if (ProcRequest == Request::Delete) w.setText(ok_, "Удалить"_cp);
    sharedToolbar().setEnabled(Tool::Ditto, true);
    for (const rt::Control* c : w.controls())
        if ((c->type == rt::ControlType::Entry || c->type == rt::ControlType::Text) && !c->readOnly)
            w.alert(c->number, dittoKey_);
    for (const Embedded& e : lists_) e.list->opened();
}

// Must run on the form's own thread, which it records as the toolbar's owner. The lists let go and
// the tools are disabled before the form's own are enabled, so nothing of the former owner's state
// remains; for delete the Insert tool stays off.
void UpdateForm::FormToolbarSetup() {
    SharedToolbar& t = sharedToolbar();
    toolbarOwned_ = true;
    for (const Embedded& e : lists_) e.list->releaseToolbar();
    t.setOwner(rt::currentThread());
    t.disableAll();
    t.setEnabled(Tool::Ditto, true);
    if (ProcOriginalRequest == Request::Insert) {
        t.setEnabled(Tool::Insert, true);
        t.setTooltip(Tool::Insert, "Сохранить запись и добавить новую"_cp);
    } else if (ProcOriginalRequest == Request::Change) {
        t.setEnabled(Tool::Insert, true);
        t.setTooltip(Tool::Insert, "Сохранить и добавить новую запись"_cp);
    }
    const int help = helpButton();
    t.setEnabled(Tool::Help, help != 0 && window().find(help) && window().enabled(help));
    t.display();
}

// Copies the one field behind the control. A control without a ditto entry changes nothing in the
// record, but the window is still redisplayed.
void UpdateForm::FormDittoField(int control) {
    if (auto it = ditto_.find(control); it != ditto_.end())
        copyField(file_.layout(), it->second, file_.buffer(),
                  previousRecord(name(), file_.layout()).data());
    window().display();
}

int UpdateForm::firstSheet() const {
    for (const rt::Control* c : window().controls())
        if (c->type == rt::ControlType::Sheet) return c->number;
    return 0;
}

bool UpdateForm::templateEvent(const rt::WindowEvent& ev) {
    rt::Window& w = window();
    for (const Embedded& e : lists_)
        if (e.list->event(ev)) return true;
    switch (ev.event) {
    case rt::Ev::Accepted:
        if (ev.control == ok_ && ok_) {
            NavigationCode() = Navigation::None;
            startSave();
            return true;
        }
        if (ev.control == cancel_ && cancel_) {
            ProcResponse = Response::Cancelled;
            NavigationCode() = Navigation::None;
            w.close();
            return true;
        }
        if (isForwardedToolButton(ev.control)) {
            // Presses that arrive before the form has set up the toolbar are swallowed.
            if (!toolbarOwned_) return true;
            if (ev.control == Tool::Insert && (ProcOriginalRequest == Request::Insert ||
                                               ProcOriginalRequest == Request::Change)) {
                // Set before startSave, which clears it again when onOk refuses.
                NavigationCode() = Navigation::AddAnother;
                startSave();
            } else if (ev.control == Tool::Ditto) {
                FormDittoField(w.focused());
            } else if (ev.control == Tool::Help) {
                onHelp();
            }
            return true;
        }
        return false;
    case rt::Ev::AlertKey:
        if (ev.key == dittoKey_) {
            FormDittoField(ev.control);
            return true;
        }
        if (ev.key == rt::Key::F1) {
            onHelp();
            return true;
        }
        return false;
    case rt::Ev::Rejected:
        NavigationCode() = Navigation::None;
        return false;
    case rt::Ev::NewSelection:
        // firstSheet gives 0 for a form without tabs, so the test for 0 keeps an event without a
        // control from matching it.
        if (ev.control != 0 && ev.control == firstSheet() && w.selected(ev.control) == 1) FormToolbarSetup();
        return false;
    case rt::Ev::Completed:
        saveStep();
        return true;
    default:
        return false;
    }
}

void UpdateForm::startSave() {
    if (!onOk()) {
        NavigationCode() = Navigation::None;
        return;
    }
    // Delete skips the accept-all pass, so an entry with unacceptable contents cannot block it;
    // both ways end in the Completed event.
    if (ProcRequest == Request::Delete)
        window().post(rt::Ev::Completed);
    else
        window().acceptAll();
}

void UpdateForm::stayOpen() {
    window().display();
    if (const int n = firstControl()) window().select(n);
    NavigationCode() = Navigation::None;
}

void UpdateForm::keepAsPrevious() {
    previousRecord(name(), file_.layout()).take(file_.buffer());
}

void UpdateForm::saveStep() {
    // Kept ahead of the write, so ditto can offer these values even when the write fails.
    keepAsPrevious();
    save();
}

void UpdateForm::save() {
    switch (ProcRequest) {
    case Request::Insert: saveInsert(); break;
    case Request::Change: saveChange(); break;
    case Request::Delete: saveDelete(); break;
    default: break;
    }
}

void UpdateForm::saveInsert() {
    rt::FileBase& f = file_.file();
    const int rc = f.add();
    if (rc == 0) {
        ProcResponse = Response::Completed;
        window().close();
        return;
    }
    if (rc == rt::err::DuplicateKey) {
        const std::string key = firstDuplicatedKey(f, file_.buffer());
        StandardMessage(Msg::DuplicateKey, key.empty() ? std::string() : keyCaption(f, key, keyCaptions_));
    } else {
        StandardMessage(Msg::InsertFailed);
    }
    stayOpen();
}

// Each round starts from Cancelled, so closing on No needs no further assignment. An unchanged
// record counts as result 0 without a write: from OK it completes, from the toolbar it closes with
// Cancelled while NavigationCode still says AddAnother. Result 2 skips the question and stays
// open, as does the answer Cancel.
void UpdateForm::saveChange() {
    rt::Window& w = window();
    for (;;) {
        ProcResponse = Response::Cancelled;
        w.setHourglass(true);
        const bool changed = recordChanged();
        const int result = changed ? IntegrityUpdate(file_.file(), message38_) : 0;
        w.setHourglass(false);
        if (result == 0) {
            if (changed || NavigationCode() == Navigation::None) ProcResponse = Response::Completed;
            w.close();
            return;
        }
        if (result == 1) {
            const long answer = StandardMessage(Msg::ChangeFailedRetry);
            if (answer == rt::Button::Yes) continue;
            if (answer == rt::Button::No) {
                w.close();
                return;
            }
        }
        stayOpen();
        return;
    }
}

// Unlike saveChange, any nonzero result asks the question. Yes repeats the deletion, No closes
// with the Cancelled set at the top of the round.
void UpdateForm::saveDelete() {
    rt::Window& w = window();
    for (;;) {
        ProcResponse = Response::Cancelled;
        w.setHourglass(true);
        const int result = IntegrityDelete(file_.file());
        w.setHourglass(false);
        if (result == 0) {
            ProcResponse = Response::Completed;
            w.close();
            return;
        }
        const long answer = StandardMessage(Msg::DeleteFailedRetry);
        if (answer == rt::Button::Yes) continue;
        if (answer == rt::Button::No) {
            w.close();
            return;
        }
        stayOpen();
        return;
    }
}

// onReturn runs whatever the outcome, after onCompleted when there is one.
void UpdateForm::closing() {
    if (ProcResponse == Response::Completed) onCompleted();
    onReturn();
}

}  // namespace core
