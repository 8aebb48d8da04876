/*
 * Builds an SVG document by appending text. The constructor fixes the opening tag with its size,
 * each drawing call adds one element to the body in call order, and Finish joins the two with the
 * closing tag. Later elements paint over earlier ones. BeginGroup and EndGroup write bare tags, so
 * the caller must pair them before calling Finish.
 */
#include "tools/solve/Svg.h"

#include <cmath>
#include <cstdio>

Svg::Svg(double width, double height) {
    head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
           Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
           "\" font-family=\"sans-serif\">\n";
}

void Svg::Rect(double x, double y, double width, double height, std::string_view attributes) {
    body += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
            "\" height=\"" + Number(height) + "\" " + std::string(attributes) + "/>\n";
}

void Svg::Line(double x1, double y1, double x2, double y2, std::string_view attributes) {
    body += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
            "\" y2=\"" + Number(y2) + "\" " + std::string(attributes) + "/>\n";
}

void Svg::Circle(double x, double y, double radius, std::string_view attributes) {
    body += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(radius) +
            "\" " + std::string(attributes) + "/>\n";
}

void Svg::Text(double x, double y, std::string_view text, std::string_view attributes) {
    body += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" " + std::string(attributes) +
            ">" + Escape(text) + "</text>\n";
}

void Svg::BeginGroup(std::string_view attributes) {
    body += "<g " + std::string(attributes) + ">\n";
}

void Svg::EndGroup() {
    body += "</g>\n";
}

std::string Svg::Finish() const {
    return head + body + "</svg>\n";
}

std::string Svg::Number(double value) {
    // NaN and infinity have no spelling that SVG accepts, so they are written as 0.
    if (!std::isfinite(value)) {
        return "0";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    // The two decimals from the format keep this loop from eating zeros of the whole part: 120.00
    // stops at "120." and then loses the point, and 12.50 becomes 12.5.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative value such as -0.001 rounds to -0.00 and is stripped to -0.
    return text == "-0" ? "0" : text;
}

std::string Svg::Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
