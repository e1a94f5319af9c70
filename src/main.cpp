#include <iostream>

#include "platform/RealTerminal.h"

int main() {
    vk::RealTerminal terminal;
    terminal.out() << "\n";
    return 0;
}
