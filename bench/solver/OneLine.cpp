// The floor a command-line tool's start-up is measured against: a C++ program that prints one
// line through iostream.
#include <iostream>

int main() {
    std::cout << "123-45=87+9: needs 2 moves; 6 solutions within 2 moves (game rules)\n";
    return 0;
}
