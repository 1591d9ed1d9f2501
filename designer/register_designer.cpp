/*
 * Hands the report engine's entry the function that runs the designer's window.
 */
#include "designer/register_designer.h"

#include "designer/window/designer_window.h"
#include "reportsources/engine_entry.h"

namespace designer {

void registerDesigner() { reportsources::engine::setDesigner(&runDesignerWindow); }

}  // namespace designer
