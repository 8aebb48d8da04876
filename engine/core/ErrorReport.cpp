/*
 * Turns the exception being handled into one console line without letting a second one escape.
 */
#include "engine/core/ErrorReport.h"

#include <exception>
#include <string>

#include "engine/core/Node.h"
#include "engine/log/Console.h"

namespace Engine {

void ReportCurrentException(std::string_view activity, const Node* where) noexcept {
    try {
        std::string message;
        try {
            // Rethrowing recovers the exception's type; with none being handled, this would end in
            // std::terminate.
            throw;
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "unknown exception";
        }
        if (where) {
            // Building the path can itself throw, which the outer catch absorbs.
            Console::Error("{0} on '{1}' failed: {2}", activity, where->Path(), message);
        } else {
            Console::Error("{0} failed: {1}", activity, message);
        }
    } catch (...) {
        // Out of memory while reporting: nothing sensible is left to do.
    }
}

}  // namespace Engine
