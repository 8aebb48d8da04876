#pragma once

// The scene tree's classes by name, for headers that only point at them.
namespace Engine {
class Behaviour;
class Camera;
class Component;
class Node;
class Object;
class RectTransform;
class Scene;
class SceneSystem;
}  // namespace Engine
