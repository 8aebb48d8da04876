/*
 * Builds the matcher once in a static's initializer, because componentNames has to be filled in
 * before the object becomes const.
 */
#include "extras/entities/GameMatcher.h"

#include "extras/entities/GameComponentsLookup.h"

const GameMatcher::Matcher& GameMatcher::Destroyed() {
    static const Matcher _matcherDestroyed = [] {
        Matcher matcher = Matcher::AllOf({GameComponentsLookup::Destroyed});
        const auto& names = GameComponentsLookup::componentNames;
        matcher.componentNames.assign(names.begin(), names.end());
        return matcher;
    }();
    return _matcherDestroyed;
}
