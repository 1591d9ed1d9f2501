#pragma once
// Puts the designer's window in where the report data sources open it (at program start).

namespace designer {

void registerDesigner();

}  // namespace designer
