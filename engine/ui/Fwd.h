#pragma once

// The user-interface classes by name, for headers that only point at them.
namespace Engine {
class Button;
class Canvas;
class EventSystem;
class FixedAdvanceMeasurer;
class Graphic;
class Image;
class OpacityGroup;
class Text;
class TextMeasurer;
}  // namespace Engine
