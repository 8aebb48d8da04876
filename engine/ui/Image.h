#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace Engine {

// A rectangle filled with a picture (an asset path such as "pictures/match.png", drawn by the
// renderer) tinted by the colour, or with the plain colour when it has no picture.
class Image : public Graphic {
public:
    const std::string& Picture() const { return picture; }
    void SetPicture(std::string value) { picture = std::move(value); }

protected:
    std::string_view DrawPicture() const override { return picture; }

private:
    std::string picture;
};

}  // namespace Engine
