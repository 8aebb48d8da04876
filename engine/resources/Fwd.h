#pragma once

// The resource classes by name, for headers that only point at them.
namespace Engine {
class ComponentRegistry;
class DirectoryFileSource;
class FileSource;
class MemoryFileSource;
class Resources;
class Template;
class TemplateSettings;
}  // namespace Engine
