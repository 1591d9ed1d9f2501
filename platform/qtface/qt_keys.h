#pragma once
// Key codes of the window model from Qt key events, and back.

#include <QKeyEvent>

#include <memory>

namespace rt {

// 0 for keys the model has no code for.
int keyCodeOf(const QKeyEvent& e);
// A key event that acts as the model's key code (for keyboard aliases); null when Qt has
// no such key.
std::unique_ptr<QKeyEvent> qtKeyEvent(int code, QEvent::Type type);

}  // namespace rt
