#pragma once

// The play screen's classes by name, for headers that only point at them.
class GameView;
class MatchCell;
