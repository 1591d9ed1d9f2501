#pragma once
// The procedure table lives beside the framework now; this name stays until its last users
// include core/framework/procedure_table.h.
#include "core/framework/procedure_table.h"
