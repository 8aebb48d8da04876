#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One level: the step budget of each of its equations, its title, its equations in play order.
struct QueData {
    std::int32_t step = 0;
    std::string title;
    std::vector<std::string> equations;
};
