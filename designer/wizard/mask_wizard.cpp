#include "designer/wizard/mask_wizard.h"

#include "core/names/messages.h"
#include "core/standard_message.h"

namespace designer {

bool MaskWizard(std::string&, std::size_t) {
    core::StandardMessage(core::Msg::NotBuilt);
    return false;
}

}  // namespace designer
