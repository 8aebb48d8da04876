#pragma once

// What the page shows of the game beyond the canvas, for people and for tests.
//  [x] A `data-` attribute on the document element (`data-autoplay="passed"`, ...).
//  [x] A line on the browser's console.
//  [x] The game's console: information to console.log, warnings to console.warn, errors to
//      console.error, even after the game turns its console off (as the desktop does).

#include <string_view>

namespace Web {

// Sets data-`name` on the document element.
void SetPageState(std::string_view name, std::string_view value);
// One line on the browser's console, as an error or as information.
void PageConsoleLine(std::string_view text, bool error);
// Shows a message in place of the game (the page's own failure box).
void ShowPageFailure(std::string_view text);

// Keeps the engine's warnings and errors on the browser's console for the whole run.
class ConsoleOnPage {
public:
    ConsoleOnPage();
    ~ConsoleOnPage();
    ConsoleOnPage(const ConsoleOnPage&) = delete;
    ConsoleOnPage& operator=(const ConsoleOnPage&) = delete;
};

}  // namespace Web
