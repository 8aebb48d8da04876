/*
 * Makes the matcher for flagged "Input" entities on first use; later calls return the same object,
 * which lives until the program ends.
 */
#include "extras/entities/InputMatcher.h"

#include "extras/entities/InputComponentsLookup.h"

const InputMatcher::Matcher& InputMatcher::Destroyed() {
    static const Matcher _matcherDestroyed = [] {
        Matcher matcher = Matcher::AllOf({InputComponentsLookup::Destroyed});
        const auto& names = InputComponentsLookup::componentNames;
        matcher.componentNames.assign(names.begin(), names.end());
        return matcher;
    }();
    return _matcherDestroyed;
}
