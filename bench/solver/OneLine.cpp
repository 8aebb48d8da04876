// The floor a command-line tool's start-up is measured against: a C++ program that prints one
// line through iostream, about as long as the solver's answer (and plainly not one).
#include <iostream>

int main() {
    std::cout << "one line, printed to time a process that does nothing else\n";
    return 0;
}
