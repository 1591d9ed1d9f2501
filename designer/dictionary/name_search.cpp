#include "designer/dictionary/name_search.h"

#include "core/names/messages.h"
#include "core/standard_message.h"

namespace designer {

bool NameSearch(Designer&, std::string&, const NameSearchTarget&) {
    core::StandardMessage(core::Msg::NotBuilt);
    return false;
}

}  // namespace designer
