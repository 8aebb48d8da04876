/*
 * Checks that type names come out readable and fully qualified, for plain, template and built-in
 * types.
 */
#include "engine/runtime/TypeName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Outer::Inner {
struct Thing {};
template <class T>
struct Box {};
}  // namespace Outer::Inner

namespace {

TEST(TypeName, IsTheFullyQualifiedReadableName) {
    EXPECT_EQ(Engine::TypeName<Outer::Inner::Thing>(), "Outer::Inner::Thing");
    EXPECT_EQ(Engine::TypeName<Outer::Inner::Box<int>>(), "Outer::Inner::Box<int>");
    EXPECT_EQ(Engine::TypeName<int>(), "int");
    const Outer::Inner::Thing thing;
    // Typeid drops the top-level const, so the name has none.
    EXPECT_EQ(Engine::TypeName(typeid(thing)), "Outer::Inner::Thing");
}

}  // namespace
