/*
 * Holds one process-wide pointer, null at start; SetCurrent swaps it and hands back the old one,
 * so a caller can restore it.
 */
#include "engine/prefs/SessionPreferences.h"

namespace Engine {

namespace {

PreferenceStore* installed = nullptr;

}  // namespace

PreferenceStore* SessionPreferences::Current() {
    return installed;
}

PreferenceStore* SessionPreferences::SetCurrent(PreferenceStore* store) {
    PreferenceStore* previous = installed;
    installed = store;
    return previous;
}

}  // namespace Engine
