#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// A two-pole state-variable filter (trapezoidal integration), stable however fast its cutoff
// moves, so an envelope can sweep it note by note.
class Filter {
public:
    void Set(double cutoff, double q, double rate) {
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * rate) / rate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    struct Outputs {
        double low;
        double band;
        double high;
    };

    Outputs Process(double in) {
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, in - k * v1 - v2};
    }

    double Low(double in) { return Process(in).low; }

private:
    double k = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double ic1 = 0.0;
    double ic2 = 0.0;
};
