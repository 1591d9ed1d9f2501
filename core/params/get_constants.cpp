/*
 * Makes sure the start-up records exist in KAS and STP, then copies some of the STP values into
 * globals. Get_Constants runs a GetConstants procedure, whose setup calls Get_Constants_Prepare
 * and leaves. That routine walks three KAS ids and then parameterDefaults(), handing each key to
 * readOrAdd and each STP record to loadFromRecord. The buffers of KAS and STP are the shared
 * state: the key goes in before the read, and the globals are filled from what the buffer holds
 * afterwards.
 */
#include "core/params/get_constants.h"

#include <string>

#include "core/data/data_files.h"
#include "core/data/data_hooks.h"
#include "core/data/records.h"
#include "core/framework/procedure.h"
#include "core/names/procedure_names.h"
#include "core/params/parameter_defaults.h"
#include "core/params/parameter_globals.h"
#include "platform/errors/error_codes.h"
#include "platform/errors/error_state.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;

namespace {

constexpr std::string_view kCaption = "Подготовка программы к работе"_cp;

[[noreturn]] void haltOnFile(const rt::FileBase& file) {
    endProgram(1, rt::errorText() + fileNameOf(file));
}

// The record whose key is in the buffer: read it, or else fill and add it. A duplicate on
// the add is a record another station added since the read: read it back.
template <class Fill>
void readOrAdd(rt::FileBase& file, Fill fill) {
    if (file.get("BY_ID") == 0) return;
    fill();
    const int rc = file.add();
    if (rc == 0) return;
    // The second read uses the key that fill() wrote, so fill() has to set the same id that was
    // first looked for.
    if (rc == rt::err::DuplicateKey && file.get("BY_ID") == 0) return;
    haltOnFile(file);
}

void loadFromRecord(const Parameter& p) {
    // Ids of the other groups, such as 8, 3001 or 4001, match no branch and leave the globals
    // alone.
    if (p.ID >= ParamId::FirstFirmData && p.ID <= ParamId::LastFirmData) {
        setFirmData(p.ID, p.Data.view());
    } else if (p.ID >= ParamId::extraPrice(1) &&
               p.ID <= ParamId::extraPrice(ParamId::ExtraPrices)) {
        // The index is the price number: id 2002 minus extraPrice(0), which is 2000, gives 2.
        // Element 0 is not written.
        const auto n = static_cast<std::size_t>(p.ID - ParamId::extraPrice(0));
        ExtraPriceName[n] = p.Data.view();
        ExtraPricePct[n] = p.No;
    } else if (p.ID == ParamId::TempDir) {
        TempDir = p.Data.view();
    } else if (p.ID == ParamId::ReportsDir) {
        ReportsDir = p.Data.view();
    }
}

class GetConstants final : public Procedure {
public:
    GetConstants()
        : Procedure(core::Proc::Get_Constants, {&ASTV, &HN, &IDAUTO, &KAS, &NData, &OOP, &RES, &STP, &STV}) {}

private:
    void layout(rt::Window& w) override {
        w.setCaption(kCaption);
        w.setResizable(false);
        w.prompt(1, kCaption);
    }
    void setup() override {
        rt::yield();  // the face shows the window before the work
        Get_Constants_Prepare();
        leave();
    }
};

}  // namespace

void Get_Constants_Prepare() {
    for (rt::Long n = 1; n <= 3; ++n) {
        KAS->ID = n;
        readOrAdd(KAS, [n] {
            KAS.clear();
            // Set again after clear(), so that the added record carries key n.
            KAS->ID = n;
        });
    }
    for (const ParameterDefault& d : parameterDefaults()) {
        STP->ID = d.id;
        readOrAdd(STP, [&d] { fillParameter(*STP, d); });
        loadFromRecord(*STP);
    }
}

void Get_Constants() {
    GetConstants p;
    p.run();
}

}  // namespace core
