#pragma once

#include <string>
#include <string_view>

// A small SVG document written as text: what the authors' pictures need and no more.
class Svg {
public:
    Svg(double width, double height);

    // Attributes are written as given; text content is escaped.
    void Rect(double x, double y, double width, double height, std::string_view attributes);
    void Line(double x1, double y1, double x2, double y2, std::string_view attributes);
    void Circle(double x, double y, double radius, std::string_view attributes);
    void Text(double x, double y, std::string_view text, std::string_view attributes);
    void BeginGroup(std::string_view attributes);
    void EndGroup();

    // The finished document.
    std::string Finish() const;

    // A coordinate as written: at most two decimals, no trailing zeros.
    static std::string Number(double value);
    // Text safe inside an element or an attribute.
    static std::string Escape(std::string_view text);

private:
    std::string head;
    std::string body;
};
