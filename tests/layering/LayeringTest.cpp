// Holds the tree to its architecture. Each top-level folder is one layer (a folder of back ends
// holds one layer per back end), and a layer includes only the layers the table below allows.
// Each product CMake target links exactly the project libraries, and the outside libraries in
// kOutsideHeaders, that its own files include: no more, no fewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "layering/ProductTargets.h"
#include "layering/SourceTree.h"

namespace {

// clang-format off
// The layers each layer may include, lowest layer first. A new layer is one row here, and the
// rows above it are what it may build on; an include that needs a new edge needs a row change
// here, in the same commit, with a reason. A row may come before its folder does.
const std::map<std::string, std::set<std::string>> kAllowedIncludes{
    {"engine",       {}},
    {"rules",        {"engine"}},
    {"solver",       {"engine", "rules"}},
    {"signals",      {"engine"}},
    {"views",        {"engine", "signals"}},
    {"game",         {"engine", "rules", "signals", "views"}},
    // play: the hint asks the solver for one move of a shortest solution.
    {"play",         {"engine", "rules", "solver", "signals", "views", "game"}},
    {"launch",       {"engine", "rules", "signals", "views", "game", "play"}},
    {"autoplay",     {"engine", "rules", "solver", "signals", "views", "game", "play", "launch"}},
    // What every back end runs the game with (input scripts, key actions, scripted runs).
    {"host",         {"engine", "rules", "solver", "signals", "views", "game", "play", "launch",
                      "autoplay"}},
    {"platform/sdl", {"engine", "host"}},
    {"platform/web", {"engine", "host"}},
    {"app",          {"engine", "rules", "solver", "signals", "views", "game", "play", "launch",
                      "autoplay", "host", "platform/sdl"}},
    {"web",          {"engine", "rules", "solver", "signals", "views", "game", "play", "launch",
                      "autoplay", "host", "platform/web"}},
    {"tools",        {"engine", "rules", "solver"}},
    {"extras",       {"engine", "signals", "views"}},
};

// Outside headers: a target that includes one links its library directly, and a target that
// links one includes it. `layers` lists the layers that may include it at all (empty: any).
struct OutsideHeader {
    std::string_view prefix;  // an include that starts with this
    std::string_view library;
    std::set<std::string> layers;
};
const std::vector<OutsideHeader> kOutsideHeaders{
    {"nlohmann/",   "nlohmann_json::nlohmann_json", {}},
    {"spdlog/",     "spdlog::spdlog",               {"extras"}},
    {"SDL_ttf.h",   "SDL2_ttf::SDL2_ttf",           {"platform/sdl"}},
    {"SDL_mixer.h", "",                             {"platform/sdl"}},  // loaded at run time
    {"SDL_image.h", "SDL2_image::SDL2_image",       {"platform/sdl"}},
    {"SDL",         "SDL2::SDL2",                   {"platform/sdl"}},
    {"stb_",        "",                             {"engine", "platform/sdl",  // headers only
                                                     "platform/web"}},
    {"emscripten",  "",                             {"platform/web", "web"}},
};
// clang-format on

std::filesystem::path Root() {
    const char* root = std::getenv("MATCHSTICKS_SOURCE_DIR");
    return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

const Layering::ProductTargets& Targets() {
    static const Layering::ProductTargets targets =
        Layering::ProductTargets::Read(MATCHSTICKS_PRODUCT_TARGETS, Root());
    return targets;
}

std::string Where(const Layering::Include& include) {
    return include.file + ":" + std::to_string(include.line) + ": #include " +
           (include.quoted ? "\"" + include.target + "\"" : "<" + include.target + ">");
}

bool IsProjectFile(const std::string& path) {
    return !Layering::IsOutsideProduct(path) && std::filesystem::is_regular_file(Root() / path);
}

const OutsideHeader* OutsideHeaderOf(const Layering::Include& include) {
    if (include.quoted) {
        return nullptr;
    }
    for (const auto& header : kOutsideHeaders) {
        if (include.target.starts_with(header.prefix)) {
            return &header;
        }
    }
    return nullptr;
}

// The files whose includes a target answers for: its sources and the headers it owns.
std::vector<std::string> FilesOf(const Layering::ProductTarget& target,
                                 const std::vector<std::string>& productFiles) {
    std::set<std::string> files(target.sources.begin(), target.sources.end());
    for (const auto& file : productFiles) {
        bool ambiguous = false;
        if (!file.ends_with(".cpp") && !file.ends_with(".cc") &&
            Targets().OwnerOfHeader(file, ambiguous) == target.name) {
            files.insert(file);
        }
    }
    return {files.begin(), files.end()};
}

TEST(Layering, TableNamesEveryLayerOnceAndHasNoCycle) {
    std::set<std::string> seen;
    for (const auto& [layer, below] : kAllowedIncludes) {
        for (const auto& other : below) {
            EXPECT_TRUE(kAllowedIncludes.contains(other))
                << layer << " may include " << other << ", which has no row";
        }
    }
    // Depth-first: a layer on the current path reached again is a cycle.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    const auto visit = [&](const auto& self, const std::string& layer) -> void {
        state[layer] = 1;
        path.push_back(layer);
        for (const auto& other : kAllowedIncludes.at(layer)) {
            if (state[other] == 1) {
                std::string cycle;
                for (const auto& step : path) {
                    cycle += step + " -> ";
                }
                ADD_FAILURE() << "cycle in the table: " << cycle << other;
            } else if (state[other] == 0 && kAllowedIncludes.contains(other)) {
                self(self, other);
            }
        }
        path.pop_back();
        state[layer] = 2;
    };
    for (const auto& [layer, below] : kAllowedIncludes) {
        if (state[layer] == 0) {
            visit(visit, layer);
        }
    }
}

TEST(Layering, EveryIncludeBetweenLayersIsAllowed) {
    const std::vector<std::string> files = Layering::ProductFiles(Root());
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string from = Layering::LayerOf(file);
        const auto allowed = kAllowedIncludes.find(from);
        if (allowed == kAllowedIncludes.end()) {
            ADD_FAILURE() << file << ": layer " << from
                          << " has no row in the table of allowed includes";
            continue;
        }
        for (const auto& include : Layering::IncludesOf(Root(), file)) {
            if (const OutsideHeader* outside = OutsideHeaderOf(include)) {
                if (!outside->layers.empty() && !outside->layers.contains(from)) {
                    ADD_FAILURE() << Where(include) << "\n  " << from << " may not include "
                                  << outside->library << " (only the layers it is listed with)";
                }
                continue;
            }
            if (include.quoted && Layering::IsOutsideProduct(include.target) &&
                std::filesystem::is_regular_file(Root() / include.target)) {
                ADD_FAILURE() << Where(include) << "\n  the product may not include "
                              << Layering::LayerOf(include.target) << "/";
                continue;
            }
            if (!include.quoted || !IsProjectFile(include.target)) {
                continue;
            }
            const std::string to = Layering::LayerOf(include.target);
            if (to != from && !allowed->second.contains(to)) {
                ADD_FAILURE() << Where(include) << "\n  " << from << " may not include " << to;
            }
        }
    }
}

TEST(Layering, EveryProductSourceIsBuilt) {
    std::set<std::string> layersBuilt;
    for (const auto& target : Targets().All()) {
        for (const auto& source : target.sources) {
            layersBuilt.insert(Layering::LayerOf(source));
        }
    }
    // A layer that this build leaves out (a back end for another platform) is not checked.
    for (const auto& file : Layering::ProductFiles(Root())) {
        if ((file.ends_with(".cpp") || file.ends_with(".cc")) &&
            layersBuilt.contains(Layering::LayerOf(file))) {
            if (!Targets().TargetOfSource(file)) {
                ADD_FAILURE() << file << " is in no target's SOURCES";
            }
        }
    }
}

TEST(Layering, EveryTargetLinksExactlyWhatItIncludes) {
    const std::vector<std::string> productFiles = Layering::ProductFiles(Root());
    ASSERT_FALSE(Targets().All().empty());
    for (const auto& target : Targets().All()) {
        const auto links = [&](std::string_view library) {
            return std::find(target.links.begin(), target.links.end(), library) !=
                   target.links.end();
        };
        // Each library the target's files include, with the first include that needs it.
        std::map<std::string, std::string> needed;
        for (const auto& file : FilesOf(target, productFiles)) {
            for (const auto& include : Layering::IncludesOf(Root(), file)) {
                if (const OutsideHeader* outside = OutsideHeaderOf(include)) {
                    if (!outside->library.empty()) {
                        needed.try_emplace(std::string(outside->library), Where(include));
                    }
                    continue;
                }
                if (!include.quoted || !IsProjectFile(include.target)) {
                    continue;
                }
                bool ambiguous = false;
                const auto owner = Targets().OwnerOfHeader(include.target, ambiguous);
                if (!owner) {
                    ADD_FAILURE() << Where(include) << "\n  " << include.target
                                  << (ambiguous ? " is in a folder of several libraries: list it "
                                                  "in the SOURCES of the one it belongs to"
                                                : " belongs to no library");
                } else if (*owner != target.name) {
                    needed.try_emplace(*owner, Where(include));
                }
            }
        }
        for (const auto& [library, where] : needed) {
            if (!links(library)) {
                ADD_FAILURE() << where << "\n  " << target.name << " (" << target.folder
                              << ") does not link " << library;
            }
        }
        for (const auto& link : target.links) {
            const bool checked = Targets().Find(link) != nullptr ||
                                 std::any_of(kOutsideHeaders.begin(), kOutsideHeaders.end(),
                                             [&](const auto& h) { return h.library == link; });
            if (checked && !needed.contains(link)) {
                ADD_FAILURE() << target.name << " (" << target.folder << ") links " << link
                              << ", but none of its files includes a header of it";
            }
        }
    }
}

}  // namespace
