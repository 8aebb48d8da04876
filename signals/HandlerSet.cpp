/*
 * Keeps the throws and the console line out of the HandlerSet template, so its header needs
 * neither the console nor the exception headers.
 */
#include "signals/HandlerSet.h"

#include <stdexcept>

#include "engine/log/Console.h"

namespace Toolkit::Signal::Detail {

void ThrowNullHandler() {
    throw std::invalid_argument("handler");
}

void ThrowChangedDuringDispatch() {
    throw std::logic_error("the signal's handlers were changed during its dispatch");
}

void ThrowTooManyHandlers() {
    throw std::length_error("too many handlers on one signal");
}

// Returns normally, so a duplicate subscription doesn't interrupt the caller.
void ReportDuplicate(const std::string& handlerName) {
    Engine::Console::Info("试图重复添加：{0}，该handler将无效", handlerName);
}

}  // namespace Toolkit::Signal::Detail
