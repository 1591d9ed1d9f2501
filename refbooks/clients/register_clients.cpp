#include "refbooks/clients/register_clients.h"

namespace refbooks {

void registerClients() {}

}  // namespace refbooks
